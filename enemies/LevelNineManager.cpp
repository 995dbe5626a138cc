/*
 * Decides on a reported kill whether the order was right, and otherwise plays a timed scene that
 * ends in failure. NpcDropManager reports through StartSenario: 0 sets OrderCorrect, after which
 * later reports are ignored. Counted from the call, Execution alerts at 0.5 s, turns the captors
 * at 1.5, fires at 2.2, drops the hostage at 2.6 and fails the mission at 3.6.
 */
#include "enemies/LevelNineManager.h"

#include "enemies/EnemyShared.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"

namespace {
bool Killed(const engine::Ref<engine::Animator>& a) {
    engine::Animator* anim = a.get();
    return anim && anim->GetBool("NpcKilled");
}
}  // namespace

void LevelNineManager::StartSenario(int Ci) {
    if (OrderCorrect) return;
    if (Ci == 0) {
        OrderCorrect = true;
        return;
    }
    StartCoroutine(Execution());
}

engine::Routine LevelNineManager::Execution() {
    co_await engine::WaitForSeconds{0.5f};
    if (GameSceneData_Script* c = enemies::Controller()) c->AlertText("Target Become Alert!", 2);
    co_await engine::WaitForSeconds{1.0f};
    if (GameSceneData_Script* c = enemies::Controller()) {
        if (c->PlayerControlCanvas) c->PlayerControlCanvas->SetActive(false);
        c->PlayerUIToggle(false);
    }
    engine::Animator* h = hostage.get();
    for (engine::Animator* captor : {npc1.get(), npc2.get()})
        if (captor && h && !captor->GetBool("NpcKilled")) captor->transform()->LookAt(*h->transform());
    co_await engine::WaitForSeconds{0.7f};
    // Checked after the wait, so a captor killed since turning does not fire.
    if (!Killed(npc1)) enemies::SetActive(muzzle1, true);
    if (!Killed(npc2)) enemies::SetActive(muzzle2, true);
    co_await engine::WaitForSeconds{0.4f};
    // Fetched again because the hostage may have been removed during the wait.
    if (engine::Animator* hs = hostage.get()) hs->SetBool("Dead", true);
    enemies::SetActive(muzzle1, false);
    enemies::SetActive(muzzle2, false);
    co_await engine::WaitForSeconds{1.0f};
    if (GameSceneData_Script* c = enemies::Controller()) c->MissionFailed();
}
