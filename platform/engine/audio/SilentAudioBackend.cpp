/*
 * Makes no sound: it keeps a record for each started voice and, while a log is open, writes play,
 * stop and volume events as JSON. active_ maps the id of a playing voice to its index in records_,
 * so code that removes records must rebuild it. Stop completes the record and erases the id, after
 * which further calls for that voice do nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
double Rounded(double t) { return std::round(t * 1e6) / 1e6; }
// Widening a float exposes its error: 0.7f becomes 0.69999998..., which four decimals bring back
// to 0.7.
double Level(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }
const char* EndName(VoiceEnd how) {
    switch (how) {
        case VoiceEnd::Stopped: return "stopped";
        case VoiceEnd::Ended: return "ended";
        case VoiceEnd::SourceGone: return "source-gone";
    }
    return "stopped";
}
}  // namespace

bool SilentAudioBackend::SetEventLog(const std::filesystem::path& file) {
    std::error_code ec;
    // A failure to create the folder does not throw; the result comes from opening the file.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return log_.Open(file);
}

void SilentAudioBackend::WriteStop(const PlayRecord& r, VoiceEnd how, double gameTime) {
    if (!log_.is_open()) return;
    nlohmann::json line = {{"t", Rounded(gameTime)}, {"event", "stop"}, {"clip", r.clip}, {"source", r.source},
                           {"how", EndName(how)}};
    // Clip and source names may hold invalid UTF-8, on which a plain dump would throw; here the
    // bad bytes are replaced.
    log_.Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SilentAudioBackend::Start(const VoiceStart& v) {
    // Must come before the index is taken below, since dropping records shifts the ones that stay.
    if (records_.size() >= kMaxRecords) DropOldest();
    PlayRecord r;
    r.voice = v.id;
    r.clip = v.clip ? v.clip->name : std::string();
    r.source = v.source;
    r.volume = v.volume;
    r.gain = v.gain;
    r.listenerVolume = listener_;
    r.pitch = v.pitch;
    r.loop = v.loop;
    r.oneShot = v.oneShot;
    r.startTime = v.gameTime;
    if (log_.is_open()) {
        nlohmann::json line = {{"t", Rounded(v.gameTime)}, {"event", "play"},   {"clip", r.clip},
                               {"source", r.source},      {"volume", Level(r.volume)}, {"listener", Level(listener_)},
                               {"loop", r.loop},          {"oneShot", r.oneShot}};
        log_.Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    active_[v.id] = records_.size();
    records_.push_back(std::move(r));
}

// The pointer leads into records_, so use it before anything adds or drops records.
PlayRecord* SilentAudioBackend::Active(VoiceId id) {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : &records_[it->second];
}

void SilentAudioBackend::Stop(VoiceId id, VoiceEnd how, double gameTime) {
    PlayRecord* r = Active(id);
    if (!r) return;
    r->stopTime = gameTime;
    r->end = how;
    WriteStop(*r, how, gameTime);
    active_.erase(id);
}

void SilentAudioBackend::SetGain(VoiceId id, float gain) {
    if (PlayRecord* r = Active(id)) r->gain = gain;
}

void SilentAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (PlayRecord* r = Active(id)) r->loop = loop;
}

void SilentAudioBackend::SetListenerVolume(float volume, double gameTime) {
    // Kept so that each later Start can record the listener volume it began under.
    listener_ = volume;
    // At the limit the older half goes in one step, which spares shifting the list on every
    // change.
    if (listenerChanges_.size() >= kMaxListenerChanges)
        listenerChanges_.erase(listenerChanges_.begin(), listenerChanges_.begin() + kMaxListenerChanges / 2);
    listenerChanges_.emplace_back(gameTime, volume);
    if (log_.is_open()) {
        log_.Write(nlohmann::json{{"t", Rounded(gameTime)}, {"event", "volume"}, {"listener", Level(volume)}}.dump());
    }
}

// Oldest first. The pointers lead into records_ and do not outlast the next Start or Clear.
std::vector<const PlayRecord*> SilentAudioBackend::Find(std::string_view clip) const {
    std::vector<const PlayRecord*> out;
    for (const auto& r : records_)
        if (r.clip == clip) out.push_back(&r);
    return out;
}

const PlayRecord* SilentAudioBackend::Last(std::string_view clip) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->clip == clip) return &*it;
    return nullptr;
}

void SilentAudioBackend::Clear() {
    // Voices still playing stay recorded so that their stop is seen.
    std::vector<PlayRecord> keep;
    for (auto& r : records_)
        if (r.playing()) keep.push_back(std::move(r));
    records_ = std::move(keep);
    // The kept records have moved down, so the old indices are wrong: a voice at index 3 may now
    // be at 0.
    active_.clear();
    for (size_t i = 0; i < records_.size(); ++i) active_[records_[i].voice] = i;
    listenerChanges_.clear();
}

void SilentAudioBackend::DropOldest() {
    // A long run (the autoplay bot) keeps the newer half of what finished.
    std::vector<PlayRecord> keep;
    size_t finished = 0;
    for (auto& r : records_) {
        // Playing records are kept and not counted. Of 10 records with 2 playing, the first 5
        // finished ones go and the 3 newest finished stay with the 2 playing.
        if (!r.playing() && finished++ < records_.size() / 2) continue;
        keep.push_back(std::move(r));
    }
    records_ = std::move(keep);
    active_.clear();
    // Finished records get no entry, so a late gain or loop change cannot alter them.
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].playing()) active_[records_[i].voice] = i;
}

}  // namespace engine
