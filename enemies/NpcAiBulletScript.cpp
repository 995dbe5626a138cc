/*
 * Chases the target's current position each frame, so a walking target is still reached. On
 * arrival it sets "NpcKilled" on the target's animator and destroys its own object.
 */
#include "enemies/NpcAiBulletScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kArrived = 0.001f;
}  // namespace

void NpcAiBulletScript::Update() {
    engine::Transform* target = targetTransform.get();
    if (!target) {
        engine::Log::Info("targetTransform not set Properly");
        return;
    }
    const engine::Vec3 goal = target->position();
    // MoveTowards does not pass the goal. At speed 200 and a 0.02 s frame the step is 4 units, so
    // a still target 10 units away is reached on the third frame: 6, 2, 0.
    transform()->setPosition(engine::math::MoveTowards(transform()->position(), goal, speed * engine::Time::deltaTime()));
    if (engine::math::Distance(transform()->position(), goal) >= kArrived) return;
    engine::Log::Info("Npc Reached");
    if (auto* anim = target->gameObject()->GetComponent<engine::Animator>()) anim->SetBool("NpcKilled", true);
    else engine::Log::Info("Npc has No Animator Reached");
    engine::Destroy(gameObject());
    setEnabled(false);  // destroyed at the frame's end: no second arrival meanwhile
}
