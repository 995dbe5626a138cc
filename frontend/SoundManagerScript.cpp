/*
 * Holds the one sound service in a static Ref and plays a clip by setting it on a source and
 * starting that source. Awake has to come first: it claims I, seeds the pick stream and applies
 * the stored volume.
 */
#include "frontend/SoundManagerScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/SavedProgress.h"

engine::Ref<SoundManagerScript> SoundManagerScript::I;

void SoundManagerScript::Awake() {
    if (I && I.get() != this) {
        // The scene that holds a service was loaded again: the first one keeps serving.
        engine::Destroy(gameObject());
        return;
    }
    I = this;
    // The XOR makes the stream start from a value other than the run's seed itself.
    pick_ = world().config().seed ^ 0x50554e44534e4453ull;
    engine::DontDestroyOnLoad(gameObject());
    // A player who switched music off stays unheard from the first frame of the next launch.
    ApplyMusicSetting();
}

void SoundManagerScript::PlayMusic(const Clip& clip) {
    engine::AudioSource* src = Music.get();
    if (!src) return;
    src->loop = true;
    src->clip = clip;
    src->Play();
}

void SoundManagerScript::PlaySounds(const Clip& clip) {
    engine::AudioSource* src = Sounds.get();
    if (!src) return;
    src->clip = clip;
    src->Play();
}

void SoundManagerScript::OnButtonClick() {
    engine::AudioSource* src = BtnSounds.get();
    if (!src) return;
    src->clip = ButtonSound;
    src->Play();
}

SoundManagerScript::Clip SoundManagerScript::AnyOf(const std::vector<Clip>& clips) {
    if (clips.empty()) return nullptr;
    // splitmix64
    uint64_t z = (pick_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The remainder is a valid index because the list is not empty here: with 3 clips, z = 10
    // gives 10 % 3 = 1.
    return clips[static_cast<size_t>(z % clips.size())];
}

void SoundManagerScript::ApplyMusicSetting() {
    // Before the first-launch values are written, Music would read its default 0 and mute
    // everything.
    if (engine::Prefs::GetInt(SavedProgress::Init, 0) == 0) return;
    engine::AudioListener::setVolume(engine::Prefs::GetInt(SavedProgress::Music, 0) == 1 ? 1.0f : 0.0f);
}
