/*
 * Moves a bullet towards a fixed point and hurts the player on arrival, without testing for a
 * collision on the way. Update fixes pos from the target, applies the optional offset once, then
 * steps towards it each frame. On arrival it latches Isreached, plays the ricochet and schedules
 * its own removal.
 */
#include "enemies/AiBulletScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr float kArrived = 0.001f;
constexpr float kUnsetSqr = 1e-10f;  // pos this close to zero is not yet fixed
constexpr float kRemoveDelay = 0.5f;
constexpr float kRicochetTail = 0.1f;  // seconds kept after the ricochet clip ends
}  // namespace

void AiBulletScript::Start() { pos = engine::Vec3(0.0f); }

void AiBulletScript::Update() {
    engine::Transform* target = targetTransform.get();
    if (target && glm::dot(pos, pos) < kUnsetSqr) pos = target->position();
    if (UseInaccuracy && target) {
        UseInaccuracy = false;
        const engine::Vec3 t = target->position();
        const float dx = engine::Random::Range(InaccuracyMin, InaccuracyMax);
        const float dy = engine::Random::Range(InaccuracyMin, InaccuracyMax);
        // The offset replaces the point fixed above and leaves z exact, so the scatter is in world
        // x and y only.
        pos = {t.x + dx, t.y + dy, t.z};
    }
    if (!target) return;

    engine::Transform* self = transform();
    // MoveTowards stops at pos instead of overshooting, so even a 10-unit step (speed 200, frame
    // of 0.05 s) ends within kArrived.
    self->setPosition(engine::math::MoveTowards(self->position(), pos, speed * engine::Time::deltaTime()));
    if (engine::math::Distance(self->position(), pos) < kArrived && !Isreached) {
        Isreached = true;
        if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->PlayerHurt(Damage(PlayerDamage, 0));
        PlayRicSound();
        engine::Destroy(gameObject(), kRemoveDelay);
    }
}

void AiBulletScript::PlayRicSound() {
    engine::AudioSource* src = RicSource.get();
    if (!src) return;
    engine::GameObject* obj = src->gameObject();
    obj->SetActive(true);
    // Detached first, or the sound would be destroyed with the bullet after kRemoveDelay.
    obj->transform()->SetParent(nullptr);
    if (ricsounds.empty()) return;
    src->clip = ricsounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ricsounds.size())))];
    src->Play();
    // Detached from its bullet it would otherwise stay for the rest of the mission, one per shot.
    if (src->clip) engine::Destroy(obj, src->clip->length() + kRicochetTail);
}
