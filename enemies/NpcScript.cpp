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
    // Too early a kill of a CheckIfLast target sets off the execution, which fails the mission,
    // so it is not counted. Once the trap was used first (or with no execution scene at all)
    // nothing can fail, and an uncounted kill would leave the mission unwinnable.
    LevelNineManager* nine = CheckIfLast ? world().FindObjectOfType<LevelNineManager>() : nullptr;
    const bool tooEarly = CheckIfLast && (!c || c->TotalEnemies >= kExecutionFrom);
    if (tooEarly && nine && !nine->OrderCorrect) {
        nine->StartSenario(kCheckIfLastScenario);
    } else if (c) {
        c->CheckForMissionComplete();
    }
    gameObject()->setTag("Untagged");
}

void NpcScript::DisableSound() {
    if (auto* src = GetComponent<engine::AudioSource>()) src->Stop();
}
