/*
 * Runs one boat from entry to wreck. Start plays the entry and books the permission to fire,
 * Update fires whenever the clock reaches AttackTimeDelay, and GetHit lowers the health until
 * TurnOff ends it. IsDestroyed then blocks further shots and hits while the wreck waits to be
 * removed.
 */
#include "enemies/NpcBoat.h"

#include "enemies/EnemyShared.h"
#include "enemies/NpcBoatManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

void NpcBoat::Awake() {
    if (engine::GameObject* p = engine::GameObject::FindWithTag(playerTag)) player = p->transform();
}

void NpcBoat::Start() {
    // Taken once from the configured health, as the base for the damage ratio in GetHit.
    maxHealth = health;
    if (engine::Animator* a = myAnimator.get()) a->SetTrigger(IsLeftSide ? "LeftIn" : "RightIn");
    CanShoot = false;
    Invoke("CanStartShooting", ShootingStartDelay);
}

void NpcBoat::Update() {
    if (IsDestroyed) return;
    if (TestMode && TestHit) {
        TestHit = false;
        GetHit(TestDamge);
        if (IsDestroyed) return;
    }
    if (!enemies::ShotDue(CanShoot, AttackTimeDelay)) return;
    // The previous flash is put out here, before Shoot can return early, so none stays lit after
    // the mission ends.
    enemies::SetActive(MuzzleFlash, false);
    AttackTimeDelay = enemies::GameClock() + fireRate;
    Shoot();
}

void NpcBoat::Shoot() {
    GameSceneData_Script* c = enemies::Controller();
    if ((c && c->MissionOver) || !player) return;
    enemies::SetActive(MuzzleFlash, true);
    if (engine::GameObject* shooter = ShooterObj.get()) shooter->transform()->LookAt(*player);
    enemies::FireEnemyBullet(projectile, projectileSpwan.get(), transform(), player.get());
    if (c) c->DI_Register(transform());
}

void NpcBoat::CanStartShooting() { CanShoot = true; }

void NpcBoat::GetHit(float damage) {
    if (IsDestroyed) return;
    health -= damage;
    // With 100 health, a hit of 50 gives 0.5 and goes straight to stage 2. A maximum of 0 counts
    // as ratio 0, which avoids the division.
    enemies::EnterDamageStage(maxHealth > 0 ? health / maxHealth : 0.0f, HurtPartical1, HurtPartical2, HurtPartical3,
                              myAnimator.get());
    if (health <= 0) TurnOff();
}

void NpcBoat::TurnOff() {
    CanShoot = false;
    // Set before the kill is reported, so a hit during DestroyDelay cannot count the boat twice.
    IsDestroyed = true;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("IsDead", true);
    enemies::MoveOutOfRayCasts(*gameObject(), false);
    enemies::SetActive(destroyedPartical, true);
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
    engine::Destroy(gameObject(), DestroyDelay);
    // Asked for now, not when the wreck disappears: with the defaults the next boat comes after
    // 0.4 s, while this one stays for 4.
    if (NpcBoatManager* m = NpcBoatManager::instance.get()) m->SpwanBoat();
}
