/*
 * Settles hits on the two characters and the falling object of one drop trap. ObjectHitIs plays
 * the reaction, counts each character at most once through isNpcDead and isNpc2Dead, and passes
 * the order of events to LevelNineManager. A hit on the first character or the object also sends
 * the second one walking, unless isAlone is set. The falling object's effect is split: the kill
 * counts at once, while DeathDelay shows it on landing.
 */
#include "enemies/NpcDropManager.h"

#include "enemies/EnemyShared.h"
#include "enemies/LevelNineManager.h"
#include "enemies/NpcScaredScript.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

namespace {
// Time between the hit on the object and its landing, when DeathDelay runs.
constexpr float kFallSeconds = 0.8f;
constexpr float kArrived = 0.1f;

void Untag(const engine::Ref<engine::Animator>& a) {
    if (engine::Animator* anim = a.get()) anim->gameObject()->setTag("Untagged");
}
void Untag(const engine::Ref<engine::GameObject>& o) {
    if (engine::GameObject* obj = o.get()) obj->setTag("Untagged");
}
void SetBool(const engine::Ref<engine::Animator>& a, const char* name) {
    if (engine::Animator* anim = a.get()) anim->SetBool(name, true);
}
// In a scene without a LevelNineManager this does nothing, so the trap works in other levels too.
void NineScenario(engine::World& w, int ci) {
    if (LevelNineManager* nine = w.FindObjectOfType<LevelNineManager>()) nine->StartSenario(ci);
}
}  // namespace

void NpcDropManager::Awake() {
    if (!source) source = GetComponent<engine::AudioSource>();
}

void NpcDropManager::ObjectHitIs(DropObjectType type) {
    GameSceneData_Script* c = enemies::Controller();
    switch (type) {
        case DropObjectType::Npc1:
            SetBool(npcObj, "NpcKilled");
            Untag(npcObj);
            Untag(Headnpc);
            CallNextNpc();
            // The guard follows the reactions on purpose of order: a repeated hit still runs the
            // lines above, but adds no second kill.
            if (isNpcDead) return;
            isNpcDead = true;
            if (c) c->CheckForMissionComplete();
            gameObject()->setTag("Untagged");
            NineScenario(world(), 1);
            return;
        case DropObjectType::DropObject:
            if (engine::AudioSource* s = source.get(); s && AirVentHit) s->PlayOneShot(AirVentHit);
            SetBool(dropObj, "DropObject");
            Invoke("DeathDelay", kFallSeconds);
            enemies::PlayFirstEnemyDeathSound();
            CallNextNpc();
            // When CanDie is false the object still falls, sounds and starts the second character
            // walking; it just kills nobody.
            if (isNpcDead || !CanDie) return;
            isNpcDead = true;
            // The kill is settled here, 0.8 s before the body reacts, so the character's own
            // script is told straight away that he is dead.
            if (engine::Animator* a = npcObj.get())
                if (auto* scared = a->gameObject()->GetComponent<NpcScaredScript>()) scared->IsDead = true;
            gameObject()->setTag("Untagged");
            Untag(npcObj);
            Untag(Headnpc);
            if (c) c->CheckForMissionComplete();
            NineScenario(world(), 0);
            return;
        case DropObjectType::Npc2:
            SetBool(npc2Obj, "NpcKilled");
            Untag(npc2Obj);
            Untag(Headnpc2);
            if (isNpc2Dead) return;
            isNpc2Dead = true;
            if (c) c->CheckForMissionComplete();
            NineScenario(world(), 2);
            return;
    }
}

void NpcDropManager::DeathDelay() {
    // CanDie is read again on landing, so a character released by DropedRunnerAlerted during the
    // fall does not play the death.
    if (CanDie) SetBool(npcObj, "HitByObject");
    // The same clip sounds twice, once at the hit and once on landing.
    if (engine::AudioSource* s = source.get(); s && AirVentHit) s->PlayOneShot(AirVentHit);
}

void NpcDropManager::CallNextNpc() {
    if (!isAlone) Npc2Move();
}

void NpcDropManager::Npc2Move() {
    // One walk at a time: a second call while he walks would only race the first.
    if (npc2Walking_) return;
    StartCoroutine(Npc2Walk());
}

engine::Routine NpcDropManager::Npc2Walk() {
    npc2Walking_ = true;
    SetBool(npc2Obj, "Move");
    while (true) {
        // Both references are fetched anew each frame, as either object may vanish between frames.
        // A missing one ends the walk.
        engine::Animator* npc2 = npc2Obj.get();
        engine::Transform* point = npc2MovePoint.get();
        if (!npc2 || !point) break;
        engine::Transform* t = npc2->transform();
        // Tested before moving, so a character already within 0.1 of the point stops without
        // taking a step.
        if (engine::math::Distance(t->position(), point->position()) < kArrived) {
            npc2->SetBool("Move", false);
            break;
        }
        t->setPosition(engine::math::MoveTowards(t->position(), point->position(), npc2MoveSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
    // Reached from both exits of the loop; without it no later walk could start.
    npc2Walking_ = false;
}

void NpcDropManager::DropedRunnerAlerted() {
    // Raises the controller's enemy count by one and takes the first character out of this trap:
    // isNpcDead stops later hits from counting him here, and CanDie keeps the object from killing
    // him.
    if (GameSceneData_Script* c = enemies::Controller()) c->TotalEnemies += 1;
    isNpcDead = true;
    CanDie = false;
}
