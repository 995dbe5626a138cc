/*
 * Runs one gun that spins its model and fires on a timer until its health runs out. Update spends
 * the first due shot on switching on the warning effect, and the active state of that effect is
 * what later tells it to fire. GetHit lowers health and leads to TurnOff, which latches
 * IsDestroyed so that Update and later hits return at once.
 */
#include "enemies/AiBossHeli_Gun.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr int kHurtState = 30;
constexpr float kHurtSeconds = 0.5f;  // real time
}  // namespace

void AiBossHeli_Gun::Awake() {
    if (!source) source = GetComponent<engine::AudioSource>();
}

void AiBossHeli_Gun::Update() {
    if (IsDestroyed) return;
    if (TestMode && TestHit) {
        TestHit = false;
        GetHit(TestDamge);
        if (IsDestroyed) return;
    }
    if (engine::GameObject* g = gunGfx.get()) g->transform()->Rotate(SpinSpeed);
    if (!player) return;
    if (!enemies::ShotDue(CanShoot, AttackTimeDelay)) return;
    // With the clock at 10, fireRate 1 and a warning time of 0.5, the warning shows at 10 and the
    // first bullet is due at 11.5; after that the rate alone sets the gap.
    AttackTimeDelay = enemies::GameClock() + fireRate;
    if (enemies::ActiveSelf(hitShowPartical)) {
        enemies::SetActive(MuzzleFlash, false);
        Shoot();
        return;
    }
    // The first due shot only warns: the bullet follows hitParticalDelayTime later.
    AttackTimeDelay += hitParticalDelayTime;
    enemies::SetActive(hitShowPartical, true);
}

void AiBossHeli_Gun::Shoot() {
    GameSceneData_Script* c = enemies::Controller();
    if (c && c->MissionOver) return;
    enemies::SetActive(MuzzleFlash, true);
    enemies::FireEnemyBullet(projectile, projectileSpwan.get(), transform(), player.get());
    if (c) c->DI_Register(transform());
}

void AiBossHeli_Gun::GetHit(float damage) {
    if (IsDestroyed) return;
    health -= damage;
    if (engine::AudioSource* s = source.get(); s && HitSound) s->PlayOneShot(HitSound);
    if (health <= 0) TurnOff();
}

void AiBossHeli_Gun::TurnOff() {
    transform()->Rotate(DeathRotate);
    CanShoot = false;
    IsDestroyed = true;
    enemies::SetActive(destroyedPartical, true);
    if (engine::AudioSource* s = source.get(); s && ExplosionSound) s->PlayOneShot(ExplosionSound);
    enemies::SetActive(hitShowPartical, false);
    StartCoroutine(HurtReaction());
    enemies::MoveOutOfRayCasts(*gameObject(), true);
}

engine::Routine AiBossHeli_Gun::HurtReaction() {
    if (engine::Animator* a = myAnimator.get()) a->SetInteger("state", kHurtState);
    co_await engine::WaitForSecondsRealtime{kHurtSeconds};
    // The animator is fetched again because it may be gone after the wait.
    if (engine::Animator* a = myAnimator.get()) a->SetInteger("state", 0);
}
