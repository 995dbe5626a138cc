#pragma once
// The boss helicopter: armoured until both its guns are destroyed, then dodging every 6.7 s
// until it is destroyed; it explodes ExpoldeDelay seconds later and counts as a kill then.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

class AiBossHeli_Gun;

class AiBossHeli : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // looked up when first active
    std::shared_ptr<const engine::AudioClip> HitSound, ExplosionSound;
    engine::Ref<AiBossHeli_Gun> LeftGun, RightGun;
    engine::Ref<engine::GameObject> destroyedPartical;
    engine::Ref<engine::Animator> myAnimator;  // int "state": 0 flight, 17/18 dodges, 99 death
    engine::Ref<engine::GameObject> Fan1, Fan2;
    engine::Vec3 fan1Speed{0.0f}, fan2Speed{0.0f};  // degrees per frame
    float health = 100;
    bool CanDodge = true;
    bool IsDead = false;
    engine::Ref<engine::GameObject> HeliBase;  // removed DestroyDelay after the explosion
    float DestroyDelay = 4;
    std::vector<engine::Ref<engine::Rigidbody>> Parts;
    float BlastForce = 1000;
    float BlastRadius = 1000;
    float ExpoldeDelay = 3.5f;
    bool TestMode = false;
    bool TestHit = false;
    float TestDamge = 50;

    void Start() override;
    void Update() override;

    void GetHit(float damage);
    void CanStartShooting();  // passes the mission start on to both guns
    void ExpodeHeli();

private:
    bool GunsDestroyed() const;
    void TurnOff();
    engine::Routine Dodge();
    bool exploded_ = false;
};
