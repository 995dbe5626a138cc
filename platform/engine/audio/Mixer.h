#pragma once
// Mixes voices into float stereo at 44.1 kHz: linear resampling from each clip's rate (times
// its pitch), mono clips on both channels, gain × master, the sum clamped to [-1, 1].
// Not thread-safe: the SDL back end calls it under the audio device lock. Finished voices are
// only marked in Mix (no freeing on the audio thread) and removed by the next control call.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop);
    void Stop(VoiceId id);
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);
    void SetMaster(float volume) { master_ = volume; }
    float master() const { return master_; }

    // Writes frames × 2 interleaved samples.
    void Mix(float* out, int frames);
    size_t voiceCount() const { return voices_.size(); }  // including finished, not yet removed

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double pos = 0;   // in clip frames
        double step = 1;  // clip frames per output frame
        float gain = 1;
        bool loop = false;
        bool paused = false;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    void RemoveDone();

    std::vector<Voice> voices_;
    float master_ = 1;
};

}  // namespace engine
