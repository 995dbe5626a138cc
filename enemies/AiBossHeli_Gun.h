#pragma once
// One of the boss helicopter's two guns: shoots once the helicopter passes on the mission start,
// announcing its first shot by a warning effect, and droops when destroyed. A destroyed gun is
// not a kill; the helicopter is armoured while either gun works.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

class AiBossHeli_Gun : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // looked up on this object at creation
    std::shared_ptr<const engine::AudioClip> HitSound, ExplosionSound;
    float health = 100;
    engine::Ref<engine::GameObject> hitShowPartical;  // the warning; on while the gun lives
    float hitParticalDelayTime = 0.5f;
    engine::Ref<engine::GameObject> destroyedPartical;
    engine::Ref<engine::Animator> myAnimator;  // int "state"
    engine::Ref<engine::GameObject> gunGfx;
    engine::Vec3 SpinSpeed{0.0f};  // degrees per frame
    engine::Ref<engine::Transform> projectileSpwan;
    engine::TemplateRef projectile;
    engine::Ref<engine::GameObject> MuzzleFlash;
    engine::Ref<engine::Transform> player;
    float fireRate = 1;
    float AttackTimeDelay = 2;
    bool CanShoot = false;
    bool IsDestroyed = false;
    engine::Vec3 DeathRotate{0.0f};
    bool TestMode = false;
    bool TestHit = false;
    float TestDamge = 50;

    void Awake() override;
    void Update() override;

    void GetHit(float damage);

private:
    void TurnOff();
    void Shoot();
    engine::Routine HurtReaction();
};
