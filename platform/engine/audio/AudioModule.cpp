#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterAudioTypes() {
    // Sounds are optional: a broken one is logged and left out, the game plays on without it.
    Assets::RegisterLoader<AudioClip>("sounds", ".json", &AudioClip::LoadFile, true);

    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);

    RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
