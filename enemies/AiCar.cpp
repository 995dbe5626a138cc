/*
 * Drives a car that turns its wheels, fires on a timer and dies in two steps. GetHit lowers
 * health, updates the damage stage and at zero calls TurnOff, which stops Update and starts the
 * death animation. ExpodeCar then throws the parts, asks the controller to check for mission
 * completion and schedules the removal. IsDead guards the first step and IsExploded the second.
 */
#include "enemies/AiCar.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

void AiCar::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void AiCar::Start() {
    // Holds fire until CanStartShooting is called, whatever value the scene set.
    CanShoot = false;
    maxHealth = health;
}

void AiCar::Update() {
    if (IsDead) return;
    for (auto& wheel : Wheels)
        if (wheel) wheel->transform()->Rotate(WheelSpeed);
    if (TestMode && TestHit) {
        TestHit = false;
        GetHit(TestDamge);
    }
    if (!player) return;
    if (!enemies::ShotDue(CanShoot, AttackTimeDelay)) return;
    enemies::SetActive(MuzzleFlash, false);
    // The next shot is timed from this one, so a slow frame delays later shots instead of causing
    // a burst.
    AttackTimeDelay = enemies::GameClock() + fireRate;
    Shoot();
}

void AiCar::Shoot() {
    GameSceneData_Script* c = enemies::Controller();
    if (c && c->MissionOver) return;
    enemies::SetActive(MuzzleFlash, true);
    if (engine::GameObject* shooter = ShooterObj.get()) shooter->transform()->LookAt(*player);
    enemies::FireEnemyBullet(projectile, projectileSpwan.get(), transform(), player.get());
    if (c) c->DI_Register(transform());
}

void AiCar::CanStartShooting() { CanShoot = true; }

void AiCar::GetHit(float damage) {
    if (IsDead) return;
    health -= damage;
    if (engine::AudioSource* src = audioSource.get(); src && HitSound) src->PlayOneShot(HitSound);
    // The stage depends on the share of health left: 100 less a hit of 50 gives 0.5. A maxHealth
    // of zero gives 0 instead of a division by zero.
    enemies::EnterDamageStage(maxHealth > 0 ? health / maxHealth : 0.0f, HurtPartical1, HurtPartical2, HurtPartical3,
                              myAnimator.get());
    if (health <= 0) TurnOff();
}

void AiCar::TurnOff() {
    IsDead = true;
    CanShoot = false;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("IsDead", true);
    enemies::MoveOutOfRayCasts(*gameObject(), true);
}

void AiCar::ExpodeCar() {
    if (IsExploded) return;
    IsExploded = true;
    if (engine::AudioSource* src = audioSource.get(); src && ExplosionSound) src->PlayOneShot(ExplosionSound, 1);
    // Disabled before the parts are thrown, since a running animator could write its pose over
    // their motion.
    if (engine::Animator* a = myAnimator.get()) a->setEnabled(false);
    enemies::ThrowParts(Parts, BlastForce, transform()->position(), BlastRadius, true, false);
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
    if (engine::GameObject* shooter = ShooterObj.get()) engine::Destroy(shooter);
    enemies::SetActive(HurtPartical1, false);
    enemies::SetActive(HurtPartical2, false);
    enemies::SetActive(HurtPartical3, false);
    enemies::SetActive(TireSmoke, false);
    enemies::SetActive(destroyedPartical, true);
    engine::Destroy(gameObject(), DestroyDelay);
}
