/*
 * Takes a target through alert, flight and death by means of flags that the running coroutine
 * polls. NpcIsAlerted picks one reaction from NpcCanRun: a scared pose, or Run, which waits, tells
 * the drop trap and then moves one step per frame. KillNpc does not stop the coroutine itself; a
 * run in progress ends when it next sees IsDead.
 */
#include "enemies/NpcScaredScript.h"

#include "enemies/EnemyShared.h"
#include "enemies/NpcDropManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr float kReached = 0.1f;
}  // namespace

void NpcScaredScript::Start() { lookYPos = transform()->position().y; }

void NpcScaredScript::KillNpc() {
    if (IsDead) return;
    // Set before anything else, so a second hit neither repeats the death sound nor reports to the
    // mission again.
    IsDead = true;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("NpcKilled", true);
    enemies::PlayEnemyDeathSound();
    if (GameSceneData_Script* c = enemies::Controller()) c->CheckForMissionComplete();
    gameObject()->setTag("Untagged");
}

void NpcScaredScript::NpcIsAlerted() {
    if (IsAlerted) return;
    IsAlerted = true;
    if (NpcCanRun) {
        GoRun();
        return;
    }
    IsScared = true;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("NpcScared", true);
}

// The IsAlerted latch in NpcIsAlerted keeps this to one run; each direct call starts another
// coroutine.
void NpcScaredScript::GoRun() { StartCoroutine(Run()); }

void NpcScaredScript::StopRunning() {
    if (engine::Animator* a = myAnimator.get()) a->SetBool("Move", false);
    IsRuning = false;
}

engine::Routine NpcScaredScript::Run() {
    if (IsDead) co_return;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("NpcAlerted", true);
    co_await engine::WaitForSeconds{IniStartRunDelay};
    // Killed during the alert delay: he never starts running.
    if (IsDead) co_return;
    IsRuning = true;
    if (engine::Animator* a = myAnimator.get()) a->SetBool("Move", true);
    // The trap hears of the runner only when he really sets off, not when he is merely alerted.
    if (NpcDropManager* trap = myDropManager.get()) trap->DropedRunnerAlerted();
    while (true) {
        // Never past the end of the path, whatever the index says.
        if (WayPointIndex < 0 || WayPointIndex >= static_cast<int>(Waypoint.size())) {
            StopRunning();
            co_return;
        }
        engine::Transform* goal = Waypoint[static_cast<size_t>(WayPointIndex)].get();
        if (!goal) {
            StopRunning();
            co_return;
        }
        const engine::Vec3 target = goal->position();
        // CanLookAt is cleared here and set again on arrival, so he turns once per leg instead of
        // every frame.
        if (CanLookAt) {
            CanLookAt = false;
            enemies::FaceFlat(*transform(), target, lookYPos);
        }
        transform()->setPosition(
            engine::math::MoveTowards(transform()->position(), target, MoveSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
        if (engine::math::Distance(transform()->position(), target) < kReached) {
            CanLookAt = true;
            ++WayPointIndex;
            // The index has already moved on to the next waypoint, so the default of 2 fails the
            // mission on reaching the second waypoint, index 1.
            if (WayPointIndex >= FailChcekWaypointIndex)
                if (GameSceneData_Script* c = enemies::Controller()) c->MissionFailed();
            if (WayPointIndex >= static_cast<int>(Waypoint.size())) {
                StopRunning();
                co_return;
            }
        }
        // A kill during the frame wait ends the run here, before another step is taken, and clears
        // "Move" on the way out.
        if (IsDead) {
            StopRunning();
            co_return;
        }
    }
}
