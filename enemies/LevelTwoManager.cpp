/*
 * Plays one of two timed endings, chosen from the "Dead" bools that must already be set when
 * StartSenario is called. Both coroutines turn the view to the scene through FocusPlayer, light
 * muzzle objects in sequence and finish with MissionFailed. Without a controller the shots still
 * play, but the view, the controls and the mission result are left alone.
 */
#include "enemies/LevelTwoManager.h"

#include "combat/PlayerCameraRotation.h"
#include "enemies/EnemyShared.h"
#include "enemies/NpcScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"

namespace {
bool Dead(const engine::Ref<engine::Animator>& a) {
    engine::Animator* anim = a.get();
    return anim && anim->GetBool("Dead");
}
}  // namespace

void LevelTwoManager::StartSenario() {
    if (NpcScript* captor = npcai.get()) enemies::SetActive(captor->AlertObj, false);
    // The hostage is tested first, so one call starts at most one ending. If nobody is marked
    // dead, nothing plays.
    if (Dead(hostage)) StartCoroutine(HostageShot());
    else if (Dead(police1)) StartCoroutine(PoliceShot(true));
    else if (Dead(police2)) StartCoroutine(PoliceShot(false));
}

void LevelTwoManager::FocusPlayer() {
    GameSceneData_Script* c = enemies::Controller();
    if (!c) return;
    if (c->PlayerControlCanvas) c->PlayerControlCanvas->SetActive(false);
    if (PlayerCameraRotation* look = c->playerCameraRotation.get()) look->yaw = PlayerFocusYaw;
}

engine::Routine LevelTwoManager::HostageShot() {
    co_await engine::WaitForSeconds{1.0f};
    FocusPlayer();
    // Counted from the start, both officers fire at 1.0 s, the captor falls at 1.5 and the mission
    // fails at 2.0.
    enemies::SetActive(police1muzzle, true);
    enemies::SetActive(police2muzzle, true);
    co_await engine::WaitForSeconds{0.5f};
    enemies::SetActive(police1muzzle, false);
    enemies::SetActive(police2muzzle, false);
    if (engine::Animator* a = npc.get()) a->SetBool("NpcKilled", true);
    enemies::PlayEnemyDeathSound();
    co_await engine::WaitForSeconds{0.5f};
    if (GameSceneData_Script* c = enemies::Controller()) c->MissionFailed();
}

// An officer was shot: the captor shoots the hostage, the other officer shoots the captor.
engine::Routine LevelTwoManager::PoliceShot(bool first) {
    // The reference is bound to a member, not to a local of the caller, so it stays valid across
    // the waits below as long as this component lives.
    const engine::Ref<engine::GameObject>& other = first ? police2muzzle : police1muzzle;
    co_await engine::WaitForSeconds{1.0f};
    FocusPlayer();
    enemies::SetActive(npcmuzzle, true);
    if (engine::Animator* h = hostage.get()) h->SetBool("Dead", true);
    enemies::PlayEnemyDeathSound();
    // The captor's shot comes at 1.0 s, the surviving officer's answer at 2.0 and the mission
    // failure at 2.5.
    co_await engine::WaitForSeconds{1.0f};
    enemies::SetActive(npcmuzzle, false);
    enemies::SetActive(other, true);
    if (engine::Animator* a = npc.get()) a->SetBool("NpcKilled", true);
    enemies::PlayEnemyDeathSound();
    co_await engine::WaitForSeconds{0.5f};
    enemies::SetActive(other, false);
    if (GameSceneData_Script* c = enemies::Controller()) c->MissionFailed();
}
