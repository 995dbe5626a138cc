/*
 * Tracks each playing sound as a Voice and mirrors its changes to the back end. Play creates a
 * voice and returns its id, OnInput advances positions and retires finished voices, and OnEndFrame
 * compares each source with the values last sent. The clock here is the frame time, not the
 * device, so play state behaves the same whether or not sound is heard.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    AudioListener::setVolume(1);  // a new world starts at full volume
    // listener_ starts at -1, outside the volume range, so this first sync does reach the back
    // end.
    SyncListener(0);
}

AudioService::~AudioService() = default;

std::unique_ptr<AudioService> AudioService::CreateSilent() {
    return std::make_unique<AudioService>(std::make_unique<SilentAudioBackend>());
}

std::unique_ptr<AudioService> AudioService::CreateDevice() {
    auto sdl = SdlAudioBackend::Open();
    if (!sdl) {
        Log::Warning("audio: no device; sounds are recorded, not heard");
        return CreateSilent();
    }
    Log::Info("audio: playing through SDL driver '" + sdl->driver() + "'");
    return std::make_unique<AudioService>(std::move(sdl));
}

SilentAudioBackend* AudioService::recorder() const { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

AudioService::Voice* AudioService::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioService::Voice* AudioService::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// The source volume is clamped before scaling, so the result may exceed 1: volume 0.5 with scale 3
// gives 1.5.
float AudioService::GainOf(const AudioSource& s, float volumeScale) {
    if (s.mute) return 0;
    float v = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    return v * volumeScale;
}

void AudioService::SyncListener(double gameTime) {
    float v = AudioListener::volume();
    // Exact comparison is enough because listener_ is a copy of the value last sent, not a
    // computed one.
    if (v == listener_) return;
    listener_ = v;
    backend_->SetListenerVolume(v, gameTime);
}

VoiceId AudioService::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                           bool oneShot) {
    if (!clip) return 0;
    double now = source.world().time().time;
    // Sent before the voice starts, so a listener volume changed earlier in the frame already
    // applies to its first samples.
    SyncListener(now);
    Voice v;
    v.id = next_++;
    v.source = &source;
    v.clip = std::move(clip);
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // Pitch is fixed for the life of the voice. Zero is allowed and holds the position still, so
    // such a voice does not advance towards its end.
    v.pitch = std::isfinite(source.pitch) ? std::clamp(source.pitch, 0.0f, 3.0f) : 1.0f;
    v.oneShot = oneShot;
    v.loop = !oneShot && source.loop;
    v.gain = GainOf(source, v.volumeScale);

    VoiceStart start;
    start.id = v.id;
    start.clip = v.clip;
    start.source = source.gameObject()->Path();
    // Volume leaves mute out while gain includes it: a muted source at 0.5 with scale 1 reports
    // volume 0.5 and gain 0.
    start.volume = std::clamp(source.volume, 0.0f, 1.0f) * v.volumeScale;
    start.gain = v.gain;
    start.pitch = v.pitch;
    start.loop = v.loop;
    start.oneShot = oneShot;
    start.gameTime = now;
    backend_->Start(start);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// An id that has already ended matches no voice, so the back end is not told twice.
void AudioService::Stop(const AudioSource& source, VoiceId id) {
    double now = source.world().time().time;
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.id != id) return false;
        backend_->Stop(v.id, VoiceEnd::Stopped, now);
        return true;
    });
}

// Matches by source rather than id, which also reaches one-shots whose ids the source did not
// keep.
void AudioService::StopAll(const AudioSource& source) {
    double now = source.world().time().time;
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source) return false;
        backend_->Stop(v.id, VoiceEnd::Stopped, now);
        return true;
    });
}

void AudioService::SetPaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    // Repeated requests stop here, so the back end sees only real changes of state.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    backend_->SetPaused(id, paused);
}

bool AudioService::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->paused;
}

double AudioService::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

void AudioService::OnInput(World& world) {
    const double dt = world.time().unscaledDeltaTime;
    const double now = world.time().time;
    std::erase_if(voices_, [&](Voice& v) {
        if (v.paused) return false;
        const double length = v.clip->length();
        // Pitch scales the advance: from 1.9 in a 2 second clip, dt 0.1 at pitch 2 gives 2.1. A
        // looping voice wraps to 0.1; any other ends.
        v.position += dt * v.pitch;
        // The length test keeps fmod from dividing by zero; an empty clip falls through and ends
        // even when set to loop.
        if (length > 0 && v.loop) {
            v.position = std::fmod(v.position, length);
            return false;
        }
        if (v.position < length) return false;
        backend_->Stop(v.id, VoiceEnd::Ended, now);
        return true;
    });
}

void AudioService::OnEndFrame(World& world) {
    const double now = world.time().time;
    SyncListener(now);
    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* s = v.source.get();
        // The handle reads null once the source is destroyed. This test comes first because the
        // checks below read the source's fields.
        if (!s) {
            backend_->Stop(v.id, VoiceEnd::SourceGone, now);
            return true;
        }
        float gain = GainOf(*s, v.volumeScale);
        if (gain != v.gain) {
            v.gain = gain;
            backend_->SetGain(v.id, gain);
        }
        // One-shots were started without looping and stay that way, whatever the source's loop
        // flag says.
        if (!v.oneShot && s->loop != v.loop) {
            v.loop = s->loop;
            backend_->SetLoop(v.id, v.loop);
        }
        return false;
    });
}

}  // namespace engine
