/*
 * Forwards combat events to the mission controller, enemies, vehicles and scenario managers. Each
 * function looks its receiver up at the moment of the call, through a class-wide instance, a scene
 * search or GetComponent on the hit object, and keeps no pointer afterwards. Receivers are
 * independent: an object that carries several of the looked-for components triggers each of them.
 * The alert path also depends on the controller's AllEnemiesAlert flag, which stops a second run.
 */
#include "combat/CombatPeers.h"

#include "combat/PlayerMovemet.h"
#include "enemies/AiBodyPart.h"
#include "enemies/AiScript.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"
#include "enemies/DropObjectType.h"
#include "enemies/LevelThirteenManager.h"
#include "enemies/LevelTwoManager.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcDropDownGroupSystem.h"
#include "enemies/NpcDropScript.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/WalkerDropDownManager.h"
#include "enemies/WalkerScript.h"
#include "engine/anim/Animator.h"
#include "mediation/CustomAdsScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"
#include "progression/KeyRewardsManager.h"

using namespace engine;

namespace combat::peers {

namespace {
GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
}  // namespace

// Declared here because AlertLevelOnce calls both before their definitions near the end, and the
// header does not list them.
void AlertLevelThirteen();
void AlertWalkerGroups();

// --- Mission controller -------------------------------------------------------------------

std::optional<int> TotalEnemies() {
    // A controller with 0 enemies gives 0, which differs from the empty result of having none;
    // test the optional itself, not just its number.
    if (auto* c = Controller()) return c->TotalEnemies;
    return std::nullopt;
}

int MissionLevel() {
    auto* c = Controller();
    return c ? c->Level : 0;
}

PlayerMovemet* ControllerPlayer() {
    auto* c = Controller();
    return c ? c->PlayerMovenet_Script.get() : nullptr;
}

void MissionFailed() {
    if (auto* c = Controller()) c->MissionFailed();
}

void MissionComplete() {
    if (auto* c = Controller()) c->MissionComplete();
}

void SetTargetToFollow(Transform* t) {
    if (auto* c = Controller()) c->SetTargetToFollow(t);
}

void PlayerUIToggle(bool on) {
    if (auto* c = Controller()) c->PlayerUIToggle(on);
}

void HidePlayerControlCanvas() {
    if (auto* c = Controller(); c && c->PlayerControlCanvas) c->PlayerControlCanvas->SetActive(false);
}

bool TrickyMission() {
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    return ads && ads->TrickyMission;
}

void AddKeyOnHit(int keys) {
    if (auto* c = Controller(); c && c->keyRewardsManager) c->keyRewardsManager->AddKeyOnHit(keys);
}

void TurnOffLevelSounds() {
    if (auto* c = Controller(); c && c->levelStartScript) c->levelStartScript->TurnOffLevelSounds();
}

bool WaterMission() {
    // The controller learns its environment a frame or two after it loads; until then the
    // running environment is the one active level root.
    auto* c = Controller();
    LevelStartScript* level = c ? c->levelStartScript.get() : nullptr;
    // The search runs only while the controller has no level script yet, and the HasCurrent test
    // comes first because World::current needs a world to return.
    if (!level && World::HasCurrent()) level = World::current().FindObjectOfType<LevelStartScript>();
    return level && level->IsWaterType;
}

void ShowHeadShot() {
    if (auto* c = Controller()) c->ShowHeadShot();
}

// Without a controller nobody is alerted, since there is nowhere to record that the alert was
// given. The flag is set before the loop, so a call made again from within one of the alerts
// returns at once.
void AlertLevelOnce() {
    GameSceneData_Script* c = Controller();
    if (!c || c->AllEnemiesAlert) return;
    c->AllEnemiesAlert = true;
    for (AiScript* soldier : c->world().FindObjectsOfType<AiScript>()) soldier->aiAlerted = true;
    AlertLevelThirteen();
    AlertWalkerGroups();
}

// --- Soldiers ------------------------------------------------------------------------------

bool ApplyBodyPartDamage(GameObject& obj, float damage, float force, bool shockDeath) {
    auto* part = obj.GetComponent<AiBodyPart>();
    if (!part) return false;
    part->ApplyDamage(damage, force, shockDeath);
    return true;
}

// --- Blast receivers ------------------------------------------------------------------------

void BlastVehicles(GameObject& obj, float damage, bool armedCars) {
    if (auto* heli = obj.GetComponent<AiBossHeli>()) heli->GetHit(damage);
    if (auto* gun = obj.GetComponent<AiBossHeli_Gun>()) gun->GetHit(damage);
    if (auto* boat = obj.GetComponent<NpcBoat>()) boat->GetHit(damage);
    // Electric blasts arrive here with false, because Blast passes the negation of its electric
    // flag.
    if (armedCars)
        if (auto* car = obj.GetComponent<AiCar>()) car->GetHit(damage);
}

void BlastTargetCharacters(GameObject& obj) {
    if (auto* npc = obj.GetComponent<NpcScript>()) npc->KillNpc();
    if (auto* scared = obj.GetComponent<NpcScaredScript>()) scared->KillNpc();
    if (auto* traps = obj.GetComponent<NpcDropDownGroupSystem>()) traps->CallAllDropScripts();
    if (auto* walker = obj.GetComponent<WalkerScript>()) walker->CallManager();
    if (auto* group = obj.GetComponent<WalkerDropDownManager>()) group->DropObjectIsHit();
}

// --- Vehicles, target characters, walkers, drop traps, the level-two scene -----------------

namespace {
template <typename T> T* Find(GameObject& obj, bool searchParents) {
    return searchParents ? obj.GetComponentInParent<T>() : obj.GetComponent<T>();
}
}  // namespace

// Adds one blood effect per matching component, so an object with both a walker and a fleeing
// character script returns 2. Characters and traps can opt out through their own settings:
// ShowDeathparticles off or the type DropObject adds none, although KillNpc or CallManager still
// runs.
int HitTargetCharacters(GameObject& obj, bool searchParents) {
    int blood = 0;
    if (auto* npc = Find<NpcScript>(obj, searchParents)) {
        npc->KillNpc();
        // Read after KillNpc, so the component has to outlive that call.
        if (npc->ShowDeathparticles) ++blood;
    }
    if (auto* trap = Find<NpcDropScript>(obj, searchParents)) {
        trap->CallManager();
        if (trap->dropObjecttype != DropObjectType::DropObject) ++blood;
    }
    if (auto* walker = Find<WalkerScript>(obj, searchParents)) {
        walker->CallManager();
        ++blood;
    }
    if (auto* scared = Find<NpcScaredScript>(obj, searchParents)) {
        scared->KillNpc();
        ++blood;
    }
    return blood;
}

// Unlike BlastVehicles, this has no switch for cars: a direct hit damages them too.
void HitVehicles(GameObject& obj, float damage) {
    if (auto* heli = obj.GetComponent<AiBossHeli>()) heli->GetHit(damage);
    if (auto* gun = obj.GetComponent<AiBossHeli_Gun>()) gun->GetHit(damage);
    if (auto* car = obj.GetComponent<AiCar>()) car->GetHit(damage);
    if (auto* boat = obj.GetComponent<NpcBoat>()) boat->GetHit(damage);
}

void HitGroupManagers(GameObject& obj) {
    if (auto* group = obj.GetComponent<WalkerDropDownManager>()) group->DropObjectIsHit();
    if (auto* traps = obj.GetComponent<NpcDropDownGroupSystem>()) traps->CallAllDropScripts();
}

// Only sets the animator flag and does not call KillNpc or CallManager. A drop script counts as
// one effect even when the object has no Animator.
int MarkNpcKilled(GameObject& obj) {
    int blood = 0;
    if (auto* npc = obj.GetComponent<NpcScript>()) {
        if (Animator* a = npc->myAnimation.get()) a->SetBool("NpcKilled", true);
        if (npc->ShowDeathparticles) ++blood;
    }
    if (obj.GetComponent<NpcDropScript>()) {
        if (auto* a = obj.GetComponent<Animator>()) a->SetBool("NpcKilled", true);
        ++blood;
    }
    return blood;
}

void AlertLevelThirteen() {
    if (LevelThirteenManager* scene = LevelThirteenManager::instance.get()) scene->AlertAllEnemies();
}

void AlertWalkerGroups() {
    if (WalkerDropDownManager* group = WalkerDropDownManager::instance.get()) group->ShotAlert();
}

// The scene is searched on each call, and a world must be current. A false result tells
// HitMustNotBeHarmed to go on to the mission result.
bool StartLevelTwoScenario() {
    LevelTwoManager* scene = World::current().FindObjectOfType<LevelTwoManager>();
    if (!scene) return false;
    scene->StartSenario();
    return true;
}

// --- Receivers not built yet: each is skipped until its class exists -----------------------

}  // namespace combat::peers
