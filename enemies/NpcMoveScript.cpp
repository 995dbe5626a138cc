/*
 * Steps an object along Waypoint a little each frame, in a coroutine begun by Start. The
 * animator's transform is the one moved when there is an animator, otherwise this component's own.
 * WayPointIndex holds the progress, and CanLookAt requests a single turn at the beginning of each
 * leg.
 */
#include "enemies/NpcMoveScript.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kReached = 0.1f;
}  // namespace

void NpcMoveScript::Start() { StartNpcMove(); }

void NpcMoveScript::StartNpcMove() { StartCoroutine(Walk()); }

engine::Routine NpcMoveScript::Walk() {
    lookYPos = transform()->position().y;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("Move", true);
    while (true) {
        engine::Animator* anim = myAnimator.get();
        engine::Transform* moved = anim ? anim->transform() : transform();
        // Never past the end of the path, whatever the index says.
        if (WayPointIndex < 0 || WayPointIndex >= static_cast<int>(Waypoint.size()) ||
            !Waypoint[static_cast<size_t>(WayPointIndex)]) {
            if (anim) anim->SetBool("Move", false);
            co_return;
        }
        const engine::Vec3 goal = Waypoint[static_cast<size_t>(WayPointIndex)]->position();
        if (CanLookAt) {
            CanLookAt = false;
            enemies::FaceFlat(*transform(), goal, lookYPos);
        }
        // The step scales with frame time: at speed 3, a 0.02 s frame moves at most 0.06 units,
        // and MoveTowards does not overshoot the goal.
        moved->setPosition(engine::math::MoveTowards(moved->position(), goal, npc2MoveSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
        // Fetched again because the animator may have gone away during the frame wait.
        anim = myAnimator.get();
        moved = anim ? anim->transform() : transform();
        if (engine::math::Distance(moved->position(), goal) >= kReached) continue;
        CanLookAt = true;
        ++WayPointIndex;
        // With three waypoints the index runs 0, 1, 2, and the walk ends when it becomes 3.
        if (WayPointIndex >= static_cast<int>(Waypoint.size())) {
            if (correcter && Waypoint.back()) moved->setRotation(Waypoint.back()->rotation());
            if (anim) anim->SetBool("Move", false);
            co_return;
        }
    }
}
