#pragma once
// What the AudioService tells a back end: voices starting and stopping, their gains, and the
// listener volume. The service keeps the play state itself (advanced by real frame time);
// a back end only makes the sound, or records it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string source;  // path of the source's object
    float volume = 1;    // the source's volume × the one-shot's scale
    float gain = 1;      // volume, or 0 while muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double gameTime = 0;
};

enum class VoiceEnd { Stopped, Ended, SourceGone };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual void Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId id, VoiceEnd how, double gameTime) = 0;
    // The source-level gain (volume × not muted); the listener volume applies on top.
    virtual void SetGain(VoiceId id, float gain) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void SetListenerVolume(float volume, double gameTime) = 0;
};

}  // namespace engine
