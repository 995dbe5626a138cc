/*
 * Update turns the rotors and, once both guns are gone, starts dodge routines one at a time. Hits
 * count only from that point too. When health runs out, TurnOff plays the death state and
 * schedules ExpodeHeli, which throws the parts, asks the controller to check for mission
 * completion and removes the base after a delay.
 */
#include "enemies/AiBossHeli.h"

#include "enemies/AiBossHeli_Gun.h"
#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr int kDeathState = 99;
constexpr int kDodgeOdd = 17;
constexpr int kDodgeEven = 18;
constexpr float kDodgeLead = 3.0f;  // real seconds before the dodge
constexpr float kDodgeHold = 0.7f;
constexpr float kDodgeRest = 3.0f;
}  // namespace

void AiBossHeli::Start() {
    if (!source) source = GetComponent<engine::AudioSource>();
}

bool AiBossHeli::GunsDestroyed() const {
    // A gun missing from the level data cannot protect the helicopter.
    const AiBossHeli_Gun* l = LeftGun.get();
    const AiBossHeli_Gun* r = RightGun.get();
    return (!l || l->IsDestroyed) && (!r || r->IsDestroyed);
}

void AiBossHeli::Update() {
    if (IsDead) return;
    if (GunsDestroyed() && CanDodge) {
        // Cleared before the routine starts, or Update would start another every frame. Dodge sets
        // it again after 3 + 0.7 + 3 = 6.7 real seconds.
        CanDodge = false;
        StartCoroutine(Dodge());
    }
    if (Fan1) Fan1->transform()->Rotate(fan1Speed);
    if (Fan2) Fan2->transform()->Rotate(fan2Speed);
    if (TestMode && TestHit) {
        TestHit = false;
        GetHit(TestDamge);
    }
}

engine::Routine AiBossHeli::Dodge() {
    // Range gives 0 to 9, so both dodges are equally likely: 7 picks state 17, 4 picks state 18.
    const int dodge = engine::Random::Range(0, 10) % 2 == 1 ? kDodgeOdd : kDodgeEven;
    co_await engine::WaitForSecondsRealtime{kDodgeLead};
    // The helicopter can die during a wait, and a late dodge must not overwrite the death state.
    if (!IsDead)
        if (engine::Animator* a = myAnimator.get()) a->SetInteger("state", dodge);
    co_await engine::WaitForSecondsRealtime{kDodgeHold};
    if (!IsDead)
        if (engine::Animator* a = myAnimator.get()) a->SetInteger("state", 0);
    co_await engine::WaitForSecondsRealtime{kDodgeRest};
    CanDodge = true;
}

void AiBossHeli::CanStartShooting() {
    if (AiBossHeli_Gun* l = LeftGun.get()) l->CanShoot = true;
    if (AiBossHeli_Gun* r = RightGun.get()) r->CanShoot = true;
}

void AiBossHeli::GetHit(float damage) {
    // Damage is dropped, not stored, while a gun still stands.
    if (IsDead || !GunsDestroyed()) return;
    health -= damage;
    if (engine::AudioSource* s = source.get(); s && HitSound) s->PlayOneShot(HitSound);
    if (health <= 0) TurnOff();
}

void AiBossHeli::TurnOff() {
    // Stops the rotors and makes GetHit return early, so later hits cannot schedule a second
    // explosion.
    IsDead = true;
    enemies::SetActive(destroyedPartical, true);
    if (engine::Animator* a = myAnimator.get()) a->SetInteger("state", kDeathState);
    enemies::MoveOutOfRayCasts(*gameObject(), true);
    // The method is named by a string, so renaming ExpodeHeli means changing it here too.
    Invoke("ExpodeHeli", ExpoldeDelay);
}

void AiBossHeli::ExpodeHeli() {
    if (exploded_) return;
    exploded_ = true;
    if (engine::AudioSource* s = source.get(); s && ExplosionSound) s->PlayOneShot(ExplosionSound);
    if (engine::Animator* a = myAnimator.get()) a->setEnabled(false);
    enemies::ThrowParts(Parts, BlastForce, transform()->position(), BlastRadius, false, true);
    // Completion is checked at the explosion, not at the moment health runs out.
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
    if (engine::GameObject* base = HeliBase.get()) engine::Destroy(base, DestroyDelay);
}
