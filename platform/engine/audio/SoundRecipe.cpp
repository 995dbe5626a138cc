/*
 * Turns a JSON recipe into a checked SoundRecipe and later renders it to float samples. Parse
 * reads the fields through Reader, which throws on the first bad one, so the rendering code relies
 * on the ranges checked there. Synthesize gives the clip a copy of the recipe, and the samples are
 * computed when the clip calls back into Render. Render builds each layer in its own buffer,
 * filters it and adds it to the mix, then filters and scales the whole. Noise layers draw in turn
 * from one generator, so their order affects the sound.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneError.h"

namespace engine {
namespace {
using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw SceneError(file_, "", field, message);
    }
    static std::string Join(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }
    // Call this before the getters: nlohmann's find on a value that isn't an object finds nothing,
    // so a wrong type would pass as all defaults.
    void Object(const json& j, const std::string& at, std::initializer_list<std::string_view> allowed) const {
        if (!j.is_object()) Fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "//" && std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Fail(Join(at, it.key()), "unknown field");
    }
    // A number within [lo, hi]; `fallback` when absent unless required.
    float Number(const json& j, const std::string& key, const std::string& at, float fallback, float lo, float hi,
                 bool required = false) const {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(Join(at, key), "missing");
            // The fallback skips the range check, so it can lie outside [lo, hi] to mean off:
            // sweepTo falls back to 0 although its lowest allowed value is 1.
            return fallback;
        }
        if (!it->is_number()) Fail(Join(at, key), "expected a number");
        double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi)
            Fail(Join(at, key), "must be within " + Fmt(lo) + " and " + Fmt(hi));
        return static_cast<float>(v);
    }
    std::string String(const json& j, const std::string& key, const std::string& at) const {
        auto it = j.find(key);
        if (it == j.end()) return {};
        if (!it->is_string()) Fail(Join(at, key), "expected a string");
        return it->get<std::string>();
    }

private:
    static std::string Fmt(float v) {
        std::string s = std::to_string(v);
        // The decimal point stops the trim, so zeros of the whole part survive: 120.000000 becomes
        // 120. and then 120, while 0.500000 becomes 0.5.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const std::string& file_;
};

SoundEnvelope ParseEnvelope(const Reader& r, const json& j, const std::string& at) {
    r.Object(j, at, {"attack", "decay", "sustain", "release"});
    SoundEnvelope e;
    e.attack = r.Number(j, "attack", at, e.attack, 0, SoundRecipe::kMaxLength);
    e.decay = r.Number(j, "decay", at, e.decay, 0, SoundRecipe::kMaxLength);
    e.sustain = r.Number(j, "sustain", at, e.sustain, 0, 1);
    e.release = r.Number(j, "release", at, e.release, 0, SoundRecipe::kMaxLength);
    return e;
}

SoundLayer ParseLayer(const Reader& r, const json& j, const std::string& at, const SoundRecipe& recipe) {
    r.Object(j, at, {"tone", "noise", "frequency", "sweepTo", "sweep", "duty", "start", "length", "gain", "lowPass",
                     "highPass", "envelope", "notes"});
    SoundLayer layer;
    const float nyquist = recipe.sampleRate / 2.0f;
    std::string tone = r.String(j, "tone", at), noise = r.String(j, "noise", at);
    if (tone.empty() == noise.empty()) r.Fail(at, "a layer is either a \"tone\" or a \"noise\"");
    if (!tone.empty()) {
        if (tone == "sine") layer.wave = SoundWave::Sine;
        else if (tone == "square") layer.wave = SoundWave::Square;
        else if (tone == "saw") layer.wave = SoundWave::Saw;
        else if (tone == "triangle") layer.wave = SoundWave::Triangle;
        else r.Fail(at + ".tone", "unknown wave '" + tone + "' (sine, square, saw or triangle)");
    } else {
        if (noise == "white") layer.wave = SoundWave::WhiteNoise;
        else if (noise == "pink") layer.wave = SoundWave::PinkNoise;
        else r.Fail(at + ".noise", "unknown noise '" + noise + "' (white or pink)");
    }
    const bool isTone = !tone.empty();
    if (!isTone)
        for (const char* k : {"frequency", "sweepTo", "sweep", "duty"})
            if (j.contains(k)) r.Fail(at + "." + k, "only tones have this");
    layer.frequency = r.Number(j, "frequency", at, layer.frequency, 1, nyquist);
    layer.sweepTo = r.Number(j, "sweepTo", at, 0, 1, nyquist);
    std::string sweep = r.String(j, "sweep", at);
    if (!sweep.empty() && sweep != "exp" && sweep != "linear") r.Fail(at + ".sweep", "expected \"exp\" or \"linear\"");
    layer.linearSweep = sweep == "linear";
    layer.duty = r.Number(j, "duty", at, layer.duty, 0.01f, 0.99f);
    layer.start = r.Number(j, "start", at, 0, 0, recipe.length);
    layer.length = r.Number(j, "length", at, 0, 0, SoundRecipe::kMaxLength);
    layer.gain = r.Number(j, "gain", at, 1, 0, 16);
    layer.lowPass = r.Number(j, "lowPass", at, 0, 0, nyquist);
    layer.highPass = r.Number(j, "highPass", at, 0, 0, nyquist);
    if (auto it = j.find("envelope"); it != j.end()) layer.envelope = ParseEnvelope(r, *it, at + ".envelope");
    if (auto it = j.find("notes"); it != j.end()) {
        // An empty array is refused because Render takes a layer without notes as one continuous
        // voice.
        if (!it->is_array() || it->empty()) r.Fail(at + ".notes", "expected an array of notes");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string nat = at + ".notes[" + std::to_string(i) + "]";
            const json& n = (*it)[i];
            const bool tone = layer.wave != SoundWave::WhiteNoise && layer.wave != SoundWave::PinkNoise;
            if (tone) r.Object(n, nat, {"at", "frequency", "length"});
            else r.Object(n, nat, {"at", "length"});  // a noise burst has no pitch
            SoundNote note;
            note.at = r.Number(n, "at", nat, 0, 0, recipe.length, true);
            if (tone) note.frequency = r.Number(n, "frequency", nat, 0, 1, nyquist, true);
            note.length = r.Number(n, "length", nat, 0, 0.001f, SoundRecipe::kMaxLength, true);
            layer.notes.push_back(note);
        }
    }
    return layer;
}

// One-pole filters over a buffer.
void LowPass(std::vector<float>& buf, float cutoff, int rate) {
    if (cutoff <= 0) return;
    // Each sample moves y towards the input by the fraction a. For 1000 Hz at a rate of 44100, a
    // is about 0.125, so a step to 1 gives 0.125, then 0.234.
    double rc = 1.0 / (kTwoPi * cutoff), dt = 1.0 / rate, a = dt / (rc + dt);
    double y = 0;
    for (float& x : buf) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void HighPass(std::vector<float>& buf, float cutoff, int rate) {
    if (cutoff <= 0) return;
    double rc = 1.0 / (kTwoPi * cutoff), dt = 1.0 / rate, a = rc / (rc + dt);
    double y = 0, prev = 0;
    for (float& x : buf) {
        // Changes of the input pass and a constant level dies away: with a at 0.875, a steady 1
        // gives 0.875, then 0.766, and so on towards 0.
        y = a * (y + x - prev);
        // The next line overwrites x with the output, so the raw input has to be kept first.
        prev = x;
        x = static_cast<float>(y);
    }
}

class Noise {
public:
    // Xorshift never leaves a state of 0, and Parse accepts a seed of 0, so that seed is swapped
    // for a nonzero constant.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float White() {  // xorshift32, uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    // Uses one white draw per sample. The running sums carry over between voices and aren't
    // bounded to -1..1; the clamp in Render sets the final limit.
    float Pink() {  // Paul Kellet's economy filter over white noise
        float w = White();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }

private:
    uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// Renders one voice (a layer without notes, or one note) into `buf` from frame `first`.
void RenderVoice(const SoundLayer& layer, float f0, float f1, size_t first, size_t count, int rate, Noise& noise,
                 std::vector<float>& buf) {
    // Taken from the frame count, which Render has already cut to the clip, so a shortened note
    // still gets its release before the clip ends.
    const float len = static_cast<float>(count) / rate;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < buf.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float s;
        switch (layer.wave) {
            case SoundWave::WhiteNoise: s = noise.White(); break;
            case SoundWave::PinkNoise: s = noise.Pink(); break;
            default: {
                float p = static_cast<float>(phase);
                switch (layer.wave) {
                    case SoundWave::Sine: s = static_cast<float>(std::sin(kTwoPi * phase)); break;
                    case SoundWave::Square: s = p < layer.duty ? 1.0f : -1.0f; break;
                    case SoundWave::Saw: s = 2.0f * p - 1.0f; break;
                    default: s = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
                }
                float u = len > 0 ? t / len : 0;
                // An f1 of 0 holds f0. Halfway from 160 to 45 Hz, the exponential sweep is at
                // about 85 Hz and the linear one at 102.5. Parse keeps both ends at 1 or more, so
                // the ratio stays defined.
                float f = f1 <= 0 ? f0 : layer.linearSweep ? f0 + (f1 - f0) * u : f0 * std::pow(f1 / f0, u);
                // Phase counts cycles; adding up f / rate keeps the wave continuous while the
                // pitch moves, and dropping whole cycles keeps it in the 0..1 range the wave
                // shapes need.
                phase += f / rate;
                phase -= std::floor(phase);
            }
        }
        buf[first + i] += s * layer.envelope.Gain(t, len) * layer.gain;
    }
}
}  // namespace

// The release scales whatever level the voice has reached, so a voice shorter than its attack
// still fades out. Midway through a decay to 0.25 the level is 0.625; with 0.05 s left of a 0.25 s
// release, a fifth of the level remains.
float SoundEnvelope::Gain(float t, float length) const {
    float g;
    // A zero attack or decay never enters its branch, so neither division sees a zero.
    if (t < attack) g = t / attack;
    else if (t < attack + decay) g = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else g = sustain;
    float left = length - t;
    if (release > 0 && left < release) g *= std::max(0.0f, left / release);
    return g;
}

SoundRecipe SoundRecipe::Parse(const nlohmann::json& j, const std::string& file) {
    Reader r(file);
    r.Object(j, "", {"length", "sampleRate", "gain", "seed", "normalize", "lowPass", "highPass", "layers"});
    SoundRecipe recipe;
    // Length and sample rate come first because the filter and layer limits below derive from
    // them.
    recipe.length = r.Number(j, "length", "", 0, 0.001f, kMaxLength, true);
    recipe.sampleRate = static_cast<int>(r.Number(j, "sampleRate", "", 44100, 8000, 96000));
    recipe.gain = r.Number(j, "gain", "", 1, 0, 16);
    recipe.seed = static_cast<uint32_t>(r.Number(j, "seed", "", 1, 0, 16777216.0f));
    if (auto it = j.find("normalize"); it != j.end()) {
        if (!it->is_boolean()) r.Fail("normalize", "expected a boolean");
        recipe.normalize = it->get<bool>();
    }
    recipe.lowPass = r.Number(j, "lowPass", "", 0, 0, recipe.sampleRate / 2.0f);
    recipe.highPass = r.Number(j, "highPass", "", 0, 0, recipe.sampleRate / 2.0f);
    auto layers = j.find("layers");
    if (layers == j.end()) r.Fail("layers", "missing");
    if (!layers->is_array() || layers->empty()) r.Fail("layers", "expected an array of at least one layer");
    for (size_t i = 0; i < layers->size(); ++i)
        recipe.layers.push_back(ParseLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]", recipe));
    return recipe;
}

std::shared_ptr<AudioClip> SoundRecipe::Synthesize(const std::string& name) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    // Rounding matters: 0.35 as a float is slightly below 0.35, and cutting off the fraction would
    // give 15434 frames at 44100 instead of 15435.
    const size_t frames = static_cast<size_t>(std::lround(static_cast<double>(length) * sampleRate));
    // The maker owns a copy of the recipe, so the clip may outlive this object.
    clip->SetMaker(frames, [recipe = *this](std::vector<float>& out) { recipe.Render(out); });
    return clip;
}

void SoundRecipe::Render(std::vector<float>& out) const {
    const size_t frames = out.size();
    // Seeded afresh on each call, so a recipe renders the same noise again.
    Noise noise(seed);
    std::vector<float> buf;
    auto toFrame = [&](float seconds) { return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate)); };
    for (const SoundLayer& layer : layers) {
        buf.assign(frames, 0.0f);
        size_t first = toFrame(layer.start);
        if (layer.notes.empty()) {
            size_t end = layer.length > 0 ? std::min(frames, first + toFrame(layer.length)) : frames;
            if (end > first) RenderVoice(layer, layer.frequency, layer.sweepTo, first, end - first, sampleRate, noise, buf);
        } else {
            for (const SoundNote& n : layer.notes) {
                size_t at = first + toFrame(n.at);
                // Note times are checked without the layer's start: in a 1 s clip, start 0.8 and
                // at 0.5 land at 1.3 s. Skipping such notes also keeps frames - at from wrapping
                // below zero.
                if (at >= frames) continue;
                RenderVoice(layer, n.frequency, 0, at, std::min(toFrame(n.length), frames - at), sampleRate, noise, buf);
            }
        }
        HighPass(buf, layer.highPass, sampleRate);
        LowPass(buf, layer.lowPass, sampleRate);
        for (size_t i = 0; i < frames; ++i) out[i] += buf[i];
    }
    HighPass(out, highPass, sampleRate);
    LowPass(out, lowPass, sampleRate);
    float scale = gain;
    if (normalize) {
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        // The peak is taken after the filters. With gain 0.9 and a peak of 1.8 the scale is 0.5; a
        // silent mix gets 0 instead of a division by zero.
        scale = peak > 0 ? gain / peak : 0.0f;
    }
    // Layers can add up beyond full scale when normalize is off, and a gain above 1 takes even a
    // normalized mix there; both are cut off here.
    for (float& s : out) s = std::clamp(s * scale, -1.0f, 1.0f);
}

}  // namespace engine
