#pragma once
// Plays the sources of its world through a back end: the SDL2 device in the windowed game,
// the silent recorder headless. The service owns every voice's play state and advances it
// by the frame's real (unscaled) time at the start of each frame; at the end of each frame it
// passes the sources' volume, mute and loop changes and the listener volume to the back end.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;
class SilentAudioBackend;

class AudioService : public Service {
public:
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;
    static std::unique_ptr<AudioService> CreateSilent();
    // The SDL2 device (or its dummy driver); the silent back end when no device opens.
    static std::unique_ptr<AudioService> CreateDevice();

    AudioBackend& backend() { return *backend_; }
    // The silent back end's record of what played; null with a device.
    SilentAudioBackend* recorder() const;

    // Used by AudioSource. Ids are never reused; 0 is no voice.
    VoiceId Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
    void Stop(const AudioSource& source, VoiceId id);
    void StopAll(const AudioSource& source);
    void SetPaused(VoiceId id, bool paused);
    bool IsPlaying(VoiceId id) const;  // started, not ended, stopped or paused
    double Position(VoiceId id) const;  // seconds into the clip
    size_t voiceCount() const { return voices_.size(); }

    void OnInput(World& world) override;
    void OnEndFrame(World& world) override;

private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1;
        float pitch = 1;
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        double position = 0;  // seconds
        float gain = 1;       // last sent to the back end
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void SyncListener(double gameTime);
    static float GainOf(const AudioSource& s, float volumeScale);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float listener_ = -1;  // last sent to the back end
};

}  // namespace engine
