#pragma once
// A sound emitter: plays its clip (one at a time: Play restarts it) and any number of one-shots
// over it. Play state follows real time, so isPlaying turns false when a clip that does not
// loop has run its length, whatever the time scale. Disabling the source or deactivating its
// object stops everything it plays; with playOnAwake each enable plays the clip again.
// Without an AudioService in the world a source stays silent and never plays.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1, read every frame
    float pitch = 1;   // playback rate, 0..3, taken when a sound starts
    bool loop = false;  // read every frame
    bool playOnAwake = true;
    bool mute = false;  // read every frame

    void Play();
    void Stop();  // the clip and the one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // The clip is playing (paused counts as not playing); one-shots do not count.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioService* Service() const;
    bool CanPlay(const char* what) const;

    VoiceId voice_ = 0;
};

}  // namespace engine
