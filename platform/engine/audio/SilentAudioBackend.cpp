/*
 * Keeps one PlayRecord per started voice, in start order. active_ maps a voice id to its record's
 * index, so that Stop, SetGain and SetLoop reach the live record; ids with no entry are ignored. A
 * step that moves records must rebuild that map, as Clear and DropOldest do.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::Start(const VoiceStart& v) {
    // Trimming comes first because it renumbers the records; the size read below is then the new
    // record's index.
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
    active_[v.id] = records_.size();
    records_.push_back(std::move(r));
}

PlayRecord* SilentAudioBackend::Active(VoiceId id) {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : &records_[it->second];
}

void SilentAudioBackend::Stop(VoiceId id, VoiceEnd how, double gameTime) {
    PlayRecord* r = Active(id);
    if (!r) return;
    r->stopTime = gameTime;
    r->end = how;
    active_.erase(id);
}

void SilentAudioBackend::SetGain(VoiceId id, float gain) {
    if (PlayRecord* r = Active(id)) r->gain = gain;
}

void SilentAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (PlayRecord* r = Active(id)) r->loop = loop;
}

void SilentAudioBackend::SetListenerVolume(float volume, double gameTime) {
    listener_ = volume;
    listenerChanges_.emplace_back(gameTime, volume);
}

// The pointers lead into records_, so a later Start or Clear can leave them dangling.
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
    // Moving the records changed their indices, so the map is built afresh. The current listener
    // volume stays; only its history goes.
    active_.clear();
    for (size_t i = 0; i < records_.size(); ++i) active_[records_[i].voice] = i;
    listenerChanges_.clear();
}

// With 65536 records of which 10 still play, the oldest 32768 finished ones go and 32768 records
// stay, the playing ones among them.
void SilentAudioBackend::DropOldest() {
    // A long run (the autoplay bot) keeps the newer half of what finished.
    std::vector<PlayRecord> keep;
    size_t finished = 0;
    for (auto& r : records_) {
        if (!r.playing() && finished++ < records_.size() / 2) continue;
        keep.push_back(std::move(r));
    }
    records_ = std::move(keep);
    active_.clear();
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].playing()) active_[records_[i].voice] = i;
}

}  // namespace engine
