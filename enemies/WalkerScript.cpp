/*
 * Moves one walker along its route and, after an alert, along its escape path, with the state held
 * in flags that Update reads. GetAlerted only sets flags; the next moving Update halts the walker
 * and schedules GetReadyToRun, after which Step follows the second path. Hits and drop-area
 * contacts go to WalkerDropDownManager, which calls back into the death and alert methods. IsDead
 * overrides everything else.
 */
#include "enemies/WalkerScript.h"

#include "enemies/EnemyShared.h"
#include "enemies/WalkerDropDownManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr float kReached = 0.1f;
constexpr float kCrushDelay = 0.8f;
}  // namespace

void WalkerScript::Update() {
    if (IsDead) return;
    if (CanStartMove && !EndReached) {
        if (!IsAlerted) {
            Step(Waypoint, WayPointIndex, MoveSpeed, FailChcekWaypointIndex);
        } else if (IsRunAway) {
            Step(RunAwayWaypoint, RunAwayWaypointIndex, RunSpeed, FailChcekRunAwayWaypointIndex);
        } else if (!CanRunAway) {
            // Marks the halt as done, so the animator changes and the delayed call happen once
            // while RunDelay passes.
            CanRunAway = true;
            if (engine::Animator* a = myAnimator.get()) {
                a->SetBool("Move", false);
                a->SetBool("NpcAlerted", true);
            }
            Invoke("GetReadyToRun", RunDelay);
        }
        return;
    }
    // Movement begins on the update after the one that first sees gameplay running.
    if (!CanStartMove && enemies::GamePlayStarted()) CanStartMove = true;
}

// The index is passed by reference, so route and escape path each keep their own progress, while
// CanLookAt and EndReached are shared between them.
void WalkerScript::Step(const std::vector<engine::Ref<engine::Transform>>& path, int& index, float speed,
                        int failIndex) {
    if (IsDead) return;
    engine::Animator* anim = myAnimator.get();
    if (anim && !anim->GetBool("Move")) anim->SetBool("Move", true);
    // Never past the end of the path (an empty path, or an index authored past it).
    if (index < 0 || index >= static_cast<int>(path.size()) || !path[static_cast<size_t>(index)]) {
        if (anim) anim->SetBool("Move", false);
        EndReached = true;
        return;
    }
    const engine::Vec3 goal = path[static_cast<size_t>(index)]->position();
    if (CanLookAt) {
        CanLookAt = false;
        enemies::FaceFlat(*transform(), goal, lookYPos);
    }
    transform()->setPosition(engine::math::MoveTowards(transform()->position(), goal, speed * engine::Time::deltaTime()));
    // Arrival is tested right after the step, and anything closer than 0.1 counts; the next leg
    // begins on the next update.
    if (engine::math::Distance(transform()->position(), goal) >= kReached) return;
    CanLookAt = true;
    ++index;
    // The index already names the next waypoint, so a failIndex of 2 fails the mission on reaching
    // waypoint 1. A failIndex above the path's length is not reached by walking the path.
    if (index >= failIndex)
        if (GameSceneData_Script* c = enemies::Controller()) c->MissionFailed();
    if (index >= static_cast<int>(path.size())) {
        if (anim) anim->SetBool("Move", false);
        EndReached = true;
    }
}

// Each of the walker's colliders reports its own contact with the area: the walker is inside
// while any of them touches it.
void WalkerScript::OnTriggerEnter(engine::Collider* other) {
    WalkerDropDownManager* m = WalkerDropDownManager::instance.get();
    if (!m || !other || !other->CompareTag(m->DropObjectTag)) return;
    // When two of his colliders touch the area the count goes 1, 2 and only the first contact is
    // reported; on the way out only the return to 0 is.
    if (++dropAreaContacts_ == 1) m->WalkerEnteredDropArea();
}

void WalkerScript::OnTriggerExit(engine::Collider* other) {
    WalkerDropDownManager* m = WalkerDropDownManager::instance.get();
    // An exit whose entry was not counted, for instance because no manager existed yet, is dropped
    // here so the count cannot go negative.
    if (!m || !other || !other->CompareTag(m->DropObjectTag) || dropAreaContacts_ <= 0) return;
    if (--dropAreaContacts_ == 0) m->WalkerLeftDropArea();
}

// Goes through the manager instead of calling DieNormal directly, because the rest of the group
// must be alerted too.
void WalkerScript::CallManager() {
    if (WalkerDropDownManager* m = WalkerDropDownManager::instance.get()) m->ObjectHitIs(WalkerIndex);
}

void WalkerScript::GetAlerted() {
    if (IsDead || IsAlerted) return;
    IsAlerted = true;
    // Requests a fresh turn, so the first step of the run faces the escape path even if the alert
    // came in the middle of a leg.
    CanLookAt = true;
}

// Called after RunDelay; until then the walker is alerted but stands still. If he is killed
// meanwhile the flag still changes, but Update returns on IsDead first.
void WalkerScript::GetReadyToRun() { IsRunAway = true; }

void WalkerScript::Untag() {
    gameObject()->setTag("Untagged");
    // The head is a separate object with its own tag, so changing the body's alone would leave it
    // as it was.
    if (engine::GameObject* head = HeadObj.get()) head->setTag("Untagged");
}

void WalkerScript::DieNormal() {
    // Both kinds of death share this flag, so whichever comes first is the only one counted.
    if (IsDead) return;
    IsDead = true;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("NpcKilled", true);
    Untag();
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
}

void WalkerScript::DieByDrop() {
    if (IsDead) return;
    IsDead = true;
    // Only the animation waits these 0.8 seconds. IsDead, the tags and the mission count change at
    // once, so he stops moving and another hit in between has no further effect on him.
    Invoke("DropDeathDelay", kCrushDelay);
    Untag();
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
}

void WalkerScript::DropDeathDelay() {
    if (engine::Animator* a = myAnimator.get()) a->SetBool("HitByObject", true);
}
