#pragma once
// The headless back end: plays nothing and records what would have played, for tests and
// the autoplay bot. With an event log set, every start, stop and listener-volume change is also
// appended to a file as one JSON line (game time "t", "event" play/stop/volume, clip, source...),
// capped as JsonLinesFile caps it.
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/store/JsonLines.h"

namespace engine {

struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;    // clip asset name
    std::string source;  // path of the source's object
    float volume = 1;    // source volume × one-shot scale at the start
    float gain = 1;      // current source-level gain: volume, 0 while muted
    float listenerVolume = 1;  // at the start
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double startTime = 0;  // game time
    double stopTime = -1;  // game time of the stop or of the natural end; -1 while playing
    VoiceEnd end = VoiceEnd::Stopped;

    bool playing() const { return stopTime < 0; }
};

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id, VoiceEnd how, double gameTime) override;
    void SetGain(VoiceId id, float gain) override;
    void SetLoop(VoiceId id, bool loop) override;
    void SetPaused(VoiceId, bool) override {}
    void SetListenerVolume(float volume, double gameTime) override;

    // Every voice started, in order (the oldest finished ones are dropped past kMaxRecords).
    const std::vector<PlayRecord>& records() const { return records_; }
    // The records of one clip, in order.
    std::vector<const PlayRecord*> Find(std::string_view clip) const;
    int Count(std::string_view clip) const { return static_cast<int>(Find(clip).size()); }
    const PlayRecord* Last(std::string_view clip) const;
    float listenerVolume() const { return listener_; }
    // Each change of the listener volume: (game time, volume).
    const std::vector<std::pair<double, float>>& listenerChanges() const { return listenerChanges_; }
    void Clear();
    // Appends to `file` from now on (created with its folder); false, logged, when it cannot.
    bool SetEventLog(const std::filesystem::path& file);

    // A long run (the autoplay bot's hundreds of missions) keeps the latest of these only, so that
    // its memory stays flat; the event log file keeps everything.
    static constexpr size_t kMaxRecords = 2048;
    static constexpr size_t kMaxListenerChanges = 256;

private:
    void WriteStop(const PlayRecord& r, VoiceEnd how, double gameTime);
    PlayRecord* Active(VoiceId id);
    void DropOldest();

    std::vector<PlayRecord> records_;
    std::unordered_map<VoiceId, size_t> active_;  // voice -> index in records_
    float listener_ = 1;
    std::vector<std::pair<double, float>> listenerChanges_;
    JsonLinesFile log_;
};

}  // namespace engine
