#pragma once
// The game's one sound service: music, effects and button clicks on three sources, and every
// clip slot the game plays. Components never load clips themselves; they name a slot here
// (SoundManagerScript::I->GP_Music) and hand it to PlayMusic, PlaySounds or OnButtonClick.
// The first service created takes the slot and survives scene loads; any later one (its scene
// loaded again) removes itself, so exactly one lives for the whole run.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManagerScript : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static engine::Ref<SoundManagerScript> I;  // empty until the service exists

    engine::Ref<engine::AudioSource> Music;      // looping music
    engine::Ref<engine::AudioSource> Sounds;     // effects, one at a time
    engine::Ref<engine::AudioSource> BtnSounds;  // button clicks

    Clip MM_Music;               // nothing plays it
    Clip GP_Music;               // level set-up and mission start
    Clip MissionComplete_Music;  // victory screen
    Clip MissionFailed_Music;    // defeat screen
    Clip ReloadSound;            // on the firing system's gun source
    Clip SnipperGunSound;        // sniper and launcher shots, on the gun source
    Clip RifleGunSound;          // rifle shots, on the gun source
    Clip PlayerDeathSound;
    std::vector<Clip> EnemyHitSound;    // one at random per hit
    std::vector<Clip> EnemyDeathSound;  // one at random per death; a hit drop object plays [0]
    Clip ExplosionSound;                // slot only: exploding objects carry their own
    Clip ButtonSound;
    Clip ShopButtonSound, ShopButtonSoundClose, ShopButtonSoundCatagory, ShopButtonSoundSkin, ShopButtonSoundSelect,
        ShopButtonSoundBuy;
    Clip KeyAddingAnimationSound, KeyPopUpScreenSound, KeyButtonSound;
    Clip RewardScreenPopUpSound, KeepRewardScreenPopUpSound;

    void Awake() override;

    // Music loops `clip` from its beginning, whatever was playing.
    void PlayMusic(const Clip& clip);
    // Effects: `clip` replaces whatever effect is still playing.
    void PlaySounds(const Clip& clip);
    // The click of a button without a clip of its own.
    void OnButtonClick();

    // An element picked uniformly; null for an empty list. The picks come from the service's own
    // stream, seeded from the run's seed: the same run sounds the same, and adding or removing
    // a clip never changes how a mission plays.
    Clip AnyOf(const std::vector<Clip>& clips);
    // The stored "Music" setting as the global volume: 1 when it reads 1, else 0. Left alone
    // before the first-launch values exist (they switch music on).
    static void ApplyMusicSetting();

private:
    uint64_t pick_ = 0;  // state of the pick stream
};
