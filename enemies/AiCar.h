#pragma once
// An armed car: shoots the player on a fixed timer once the mission's play begins, shows its
// damage in three stages, is destroyed at zero health (out of the shot rays, death animation)
// and counts as a kill only when its death animation raises ExpodeCar.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

class AiCar : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // looked up on this object at creation
    std::shared_ptr<const engine::AudioClip> HitSound, ExplosionSound;
    engine::Ref<engine::Animator> myAnimator;  // trigger "IsHurt", bool "IsDead"
    float health = 100;
    float maxHealth = 100;  // health when first active: reference of the damage stages
    engine::Ref<engine::GameObject> destroyedPartical;
    bool IsDead = false;  // latched at TurnOff
    // Latched at the explosion: a second ExpodeCar (an event firing again) changes nothing.
    bool IsExploded = false;
    float DestroyDelay = 4;
    engine::Ref<engine::GameObject> TireSmoke;
    engine::Ref<engine::GameObject> HurtPartical1, HurtPartical2, HurtPartical3;  // 80 %, 50 %, 20 %
    engine::Ref<engine::GameObject> ShooterObj;  // faces the player at each shot
    bool CanShoot = false;
    engine::Ref<engine::Transform> projectileSpwan;
    engine::TemplateRef projectile;  // AiBulletScript
    engine::Ref<engine::GameObject> MuzzleFlash;
    engine::Ref<engine::Transform> player;
    float fireRate = 1;         // seconds between shots
    float AttackTimeDelay = 2;  // game clock of the next permitted shot
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    engine::Vec3 WheelSpeed{0.0f};  // degrees per frame about each wheel's own axes
    std::vector<engine::Ref<engine::Rigidbody>> Parts;
    float BlastForce = 500;
    float BlastRadius = 10;
    bool TestMode = false;
    bool TestHit = false;
    float TestDamge = 50;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetHit(float damage);
    void CanStartShooting();
    void ExpodeCar();  // the death animation's event

private:
    void TurnOff();
    void Shoot();
};
