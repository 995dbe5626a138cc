#include "enemies/NpcScript.h"

#include "enemies/EnemyShared.h"
#include "enemies/LevelNineManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr float kSpecialSoundSeconds = 2.5f;
constexpr int kExecutionFrom = 3;  // enemies left at which a CheckIfLast kill is no longer safe
constexpr int kCheckIfLastScenario = 3;
}  // namespace

void NpcScript::Update() {
    if (!KillNpcCheck) return;
    KillNpcCheck = false;
    if (!isDead) KillNpc();
}

void NpcScript::KillNpc() {
    if (isDead) return;
    isDead = true;
    enemies::SetActive(AlertObj, false);
    engine::Animator* anim = myAnimation.get();
    if (engine::GameObject* fx = OnNpcKillSpecialEffect.get()) {
        fx->SetActive(true);
        if (anim) anim->SetBool("SpecailDeath", true);
        if (auto* src = GetComponent<engine::AudioSource>()) src->Play();
        Invoke("DisableSound", kSpecialSoundSeconds);
    }
    if (anim) anim->SetBool("NpcKilled", true);
    enemies::MoveOutOfRayCasts(*gameObject(), false);
    enemies::PlayEnemyDeathSound();
    GameSceneData_Script* c = enemies::Controller();
    if (!CheckIfLast || (c && c->TotalEnemies < kExecutionFrom)) {
        if (c) c->CheckForMissionComplete();
    } else if (LevelNineManager* nine = world().FindObjectOfType<LevelNineManager>()) {
        nine->StartSenario(kCheckIfLastScenario);
    }
    gameObject()->setTag("Untagged");
}

void NpcScript::DisableSound() {
    if (auto* src = GetComponent<engine::AudioSource>()) src->Stop();
}
