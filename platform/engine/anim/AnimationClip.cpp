/*
 * Turns clip JSON into a read-only AnimationClip and computes values from it by time. Parse reads
 * the length first, because the event and track parsers check their times against it. Bad input
 * ends in Reader::Fail, which does not return, so a caller gets a complete clip or an exception.
 * Sample and ClipTime rely on what parsing established: ascending keys, width floats per key and a
 * length above 0.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AssetJson.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {
using animjson::Reader;
using nlohmann::json;

// Points into the parsed JSON, so it is valid only while that document lives.
struct KeyValue {
    const json* time;
    const json* value;
};

// Accepts both spellings of a key, so the rest of the track parser needs one path.
KeyValue SplitKey(const Reader& r, const json& key, const std::string& at) {
    if (key.is_array()) {
        if (key.size() != 2) r.Fail(at, "expected [time, value]");
        return {&key[0], &key[1]};
    }
    if (key.is_object()) {
        r.AllowKeys(key, {"time", "value"}, at);
        auto t = key.find("time");
        auto v = key.find("value");
        if (t == key.end()) r.Fail(at + ".time", "missing");
        if (v == key.end()) r.Fail(at + ".value", "missing");
        return {&*t, &*v};
    }
    r.Fail(at, "expected [time, value] or {\"time\": t, \"value\": v}");
}

// Appends exactly width floats or fails; Sample finds key k at values[k * width] and depends on
// this. For width 1 both a bare number and a one-element array are accepted.
void ReadFloats(const Reader& r, const json& v, int width, std::vector<float>& out, const std::string& at) {
    if (width == 1 && v.is_number()) {
        out.push_back(v.get<float>());
        return;
    }
    if (!v.is_array() || static_cast<int>(v.size()) != width)
        r.Fail(at, "expected an array of " + std::to_string(width) + " numbers");
    for (const auto& e : v) {
        if (!e.is_number()) r.Fail(at, "expected numbers");
        out.push_back(e.get<float>());
    }
}

AnimationTrack ParseTrack(const Reader& r, const json& t, const std::string& at, float length) {
    r.RequireObject(t, at);
    r.AllowKeys(t, {"path", "property", "component", "field", "keys", "step"}, at);
    AnimationTrack track;
    track.path = r.String(t, "path", at, false);
    std::string property = r.String(t, "property", at, false);
    track.component = r.String(t, "component", at, false);
    track.field = r.String(t, "field", at, false);
    // Either name alone makes this a field track, so a half-written one is reported as missing its
    // other half.
    if (!track.component.empty() || !track.field.empty()) {
        if (!property.empty()) r.Fail(Reader::Join(at, "property"), "a track sets either a property or a component field");
        if (track.component.empty()) r.Fail(Reader::Join(at, "component"), "missing");
        if (track.field.empty()) r.Fail(Reader::Join(at, "field"), "missing");
        track.property = TrackProperty::Field;
    } else if (property == "position") {
        track.property = TrackProperty::Position;
        track.width = 3;
    } else if (property == "rotation") {
        track.property = TrackProperty::Rotation;
        track.width = 3;
    } else if (property == "scale") {
        track.property = TrackProperty::Scale;
        track.width = 3;
    } else if (property == "active") {
        track.property = TrackProperty::Active;
        track.stepped = true;
        track.boolean = true;
    } else if (property.empty()) {
        r.Fail(Reader::Join(at, "property"), "missing (position, rotation, scale or active; or component and field)");
    } else {
        r.Fail(Reader::Join(at, "property"), "unknown property '" + property + "' (position, rotation, scale or active)");
    }
    // The kind's own default is passed in, so an active track steps when the file leaves the flag
    // out. Boolean field tracks set stepping later, at their first key.
    track.stepped = r.Bool(t, "step", at, track.stepped);

    const json* keys = r.Array(t, "keys", at, true);
    if (keys->empty()) r.Fail(Reader::Join(at, "keys"), "a track needs at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        std::string kat = Reader::Index(Reader::Join(at, "keys"), i);
        KeyValue kv = SplitKey(r, (*keys)[i], kat);
        if (!kv.time->is_number()) r.Fail(kat, "the key time must be a number");
        float time = kv.time->get<float>();
        // The small margin accepts rounding in the file: with length 1, a key at 1.00005 passes
        // and one at 1.001 fails.
        if (!std::isfinite(time) || time < 0 || time > length + 1e-4f)
            r.Fail(kat, "the key time must be within 0 and the clip length");
        // Equal times are allowed and make a jump. With values 1 and 4 both at 0.5, Sample
        // approaches 1 from before and returns 4 from 0.5 on.
        if (!track.times.empty() && time < track.times.back()) r.Fail(kat, "key times must be ascending");
        track.times.push_back(time);
        if (track.property == TrackProperty::Field && i == 0) {
            // The first key decides the field track's value kind.
            if (kv.value->is_boolean()) {
                track.boolean = true;
                track.stepped = true;
            } else if (kv.value->is_array()) {
                // A first value of [120, 0] sets the width to 2, and a later key with another
                // count then fails in ReadFloats.
                track.width = static_cast<int>(kv.value->size());
                if (track.width < 1 || track.width > 4) r.Fail(kat, "expected a number or an array of 1 to 4 numbers");
            } else if (!kv.value->is_number()) {
                r.Fail(kat, "expected a number, an array of numbers or a boolean");
            }
        }
        if (track.boolean) {
            if (!kv.value->is_boolean()) r.Fail(kat, "expected a boolean");
            // Booleans are stored as 1 and 0 so that they share the float array and Sample with
            // the other tracks.
            track.values.push_back(kv.value->get<bool>() ? 1.0f : 0.0f);
        } else {
            ReadFloats(r, *kv.value, track.width, track.values, kat);
        }
    }
    return track;
}

AnimationEvent ParseEvent(const Reader& r, const json& e, const std::string& at, float length) {
    r.RequireObject(e, at);
    r.AllowKeys(e, {"time", "function", "int", "float", "string"}, at);
    AnimationEvent ev;
    ev.time = r.Number(e, "time", at, 0, true);
    if (ev.time < 0 || ev.time > length + 1e-4f) r.Fail(Reader::Join(at, "time"), "must be within 0 and the clip length");
    // Pulls an event accepted by the margin back to the end; a clip that does not loop stops its
    // clock at length and would not reach a later time.
    ev.time = std::min(ev.time, length);
    ev.function = r.String(e, "function", at, true);
    if (ev.function.empty()) r.Fail(Reader::Join(at, "function"), "must name a method");
    // Counts the arguments given, since each one overwrites ev.arg and two would otherwise leave
    // just the last.
    int args = 0;
    if (const json* v = r.Find(e, "int")) {
        if (!v->is_number_integer()) r.Fail(Reader::Join(at, "int"), "expected an integer");
        ev.arg = v->get<int>();
        ++args;
    }
    if (r.Find(e, "float")) {
        ev.arg = r.Number(e, "float", at, 0);
        ++args;
    }
    if (r.Find(e, "string")) {
        ev.arg = r.String(e, "string", at, false);
        ++args;
    }
    if (args > 1) r.Fail(at, "an event takes at most one argument (int, float or string)");
    return ev;
}
}  // namespace

// The caller provides room for width floats. A track without keys leaves out untouched.
void AnimationTrack::Sample(float t, float* out) const {
    const size_t n = times.size();
    if (n == 0) return;
    // First key after t.
    size_t hi = std::upper_bound(times.begin(), times.end(), t) - times.begin();
    // Before the first key this takes key 0, and past the last key the last one. A stepped track
    // with keys at 0, 0.25 and 0.4 sampled at 0.3 gets hi = 2 and so uses key 1.
    if (hi == 0 || hi == n || stepped) {
        size_t k = hi == 0 ? 0 : hi - 1;
        std::copy_n(&values[k * width], width, out);
        return;
    }
    size_t lo = hi - 1;
    float span = times[hi] - times[lo];
    // Key lo is at or before t and key hi after it, so f lies between 0 and 1. Keys 0 at time 0
    // and 120 at time 1 give 30 at t = 0.25.
    float f = span > 0 ? (t - times[lo]) / span : 1.0f;
    for (int i = 0; i < width; ++i) {
        float a = values[lo * width + i], b = values[hi * width + i];
        out[i] = a + (b - a) * f;
    }
}

// With length 2, a state time of 5 gives 1 when looping and 2 when not. A loop at exactly 2 is
// already back at 0.
float AnimationClip::ClipTime(double stateTime) const {
    if (stateTime <= 0) return 0;
    if (!loop) return static_cast<float>(std::min<double>(stateTime, length));
    return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& j, const std::string& file,
                                                          const std::string& name) {
    Reader r(file);
    r.RequireObject(j, "");
    r.AllowKeys(j, {"length", "loop", "events", "tracks"}, "");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = r.Number(j, "length", "", 0, true);
    // ClipTime uses the length as the divisor of fmod, which has no result for 0.
    if (clip->length <= 0) r.Fail("length", "must be above 0");
    clip->loop = r.Bool(j, "loop", "", false);
    if (const json* events = r.Array(j, "events", "")) {
        for (size_t i = 0; i < events->size(); ++i)
            clip->events.push_back(ParseEvent(r, (*events)[i], Reader::Index("events", i), clip->length));
        // Stable, so events at the same time keep their order in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (const json* tracks = r.Array(j, "tracks", "")) {
        for (size_t i = 0; i < tracks->size(); ++i)
            clip->tracks.push_back(ParseTrack(r, (*tracks)[i], Reader::Index("tracks", i), clip->length));
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& path, const std::string& name) {
    return Parse(Assets::ReadJson(path), path.string(), name);
}

}  // namespace engine
