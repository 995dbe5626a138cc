/*
 * Forwards playback requests to the world's AudioService and remembers just the id of the clip's
 * own voice, with 0 for none. The service may end that voice while the id is still held; later
 * queries then find nothing and report not playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioService* AudioSource::Service() const { return gameObject() ? world().GetService<AudioService>() : nullptr; }

// A disabled source is logged as a caller's mistake, while a world without the service gives a
// quiet false.
bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource on '") + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "': cannot " + what + " while disabled or inactive");
        return false;
    }
    return Service() != nullptr;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioService* svc = Service();
    // Only the previous clip voice is stopped, so one-shots play on. Without a clip the id becomes
    // 0.
    if (voice_) svc->Stop(*this, voice_);
    voice_ = clip ? svc->Play(*this, clip, 1, false) : 0;
}

void AudioSource::Stop() {
    if (AudioService* svc = Service()) svc->StopAll(*this);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (AudioService* svc = Service(); svc && voice_) svc->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioService* svc = Service(); svc && voice_) svc->SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + gameObject()->Path() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The returned id is dropped, so Pause and isPlaying do not affect or see this sound.
    Service()->Play(*this, oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    AudioService* svc = voice_ ? Service() : nullptr;
    return svc && svc->IsPlaying(voice_);
}

// Keeps its value while paused, and returns 0 once the voice has ended.
float AudioSource::time() const {
    AudioService* svc = voice_ ? Service() : nullptr;
    return svc ? static_cast<float>(svc->Position(voice_)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioService* svc = Service()) svc->StopAll(*this);
    voice_ = 0;
}

}  // namespace engine
