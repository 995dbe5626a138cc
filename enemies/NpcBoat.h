#pragma once
// An armed boat, created by the boat manager: enters from the left or the right, holds fire
// for ShootingStartDelay seconds, then shoots the player on a fixed timer. Destroyed at zero
// health, it counts as a kill at once and asks the manager for the next boat.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
}  // namespace engine

class NpcBoat : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;  // triggers "LeftIn", "RightIn", "IsHurt"; bool "IsDead"
    bool IsLeftSide = false;
    float health = 100;
    float maxHealth = 100;
    float DestroyDelay = 4;
    engine::Ref<engine::GameObject> ShooterObj;
    bool CanShoot = false;
    bool IsDestroyed = false;
    engine::Ref<engine::Transform> player;  // the object tagged playerTag, found at creation
    std::string playerTag = "Player";
    float fireRate = 1;
    float AttackTimeDelay = 2;
    float ShootingStartDelay = 3.5f;
    engine::Ref<engine::Transform> projectileSpwan;
    engine::TemplateRef projectile;
    engine::Ref<engine::GameObject> MuzzleFlash;
    engine::Ref<engine::GameObject> destroyedPartical;
    engine::Ref<engine::GameObject> HurtPartical1, HurtPartical2, HurtPartical3;
    bool TestMode = false;
    bool TestHit = false;
    float TestDamge = 50;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetHit(float damage);
    void CanStartShooting();

private:
    void TurnOff();
    void Shoot();
};
