#include "combat/CombatPeers.h"

#include "combat/PlayerMovemet.h"
#include "enemies/AiBodyPart.h"
#include "enemies/AiScript.h"
#include "mediation/CustomAdsScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"

using namespace engine;

namespace combat::peers {

namespace {
GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
}  // namespace

void AlertLevelThirteen();
void AlertWalkerGroups();

// --- Mission controller -------------------------------------------------------------------

std::optional<int> TotalEnemies() {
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

void TurnOffLevelSounds() {
    if (auto* c = Controller(); c && c->levelStartScript) c->levelStartScript->TurnOffLevelSounds();
}

void ShowHeadShot() {
    if (auto* c = Controller()) c->ShowHeadShot();
}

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
// Reached by their registered type and method names, so a blast needs none of their headers and
// takes whichever of them the build has.
namespace {
void CallOn(GameObject& obj, const char* type, const char* method, const MethodArg& arg = {}) {
    if (Component* c = obj.GetComponentByTypeName(type)) c->CallMethod(method, arg);
}
}  // namespace

void BlastVehicles(GameObject& obj, float damage, bool armedCars) {
    CallOn(obj, "AiBossHeli", "GetHit", damage);
    CallOn(obj, "AiBossHeli_Gun", "GetHit", damage);
    CallOn(obj, "NpcBoat", "GetHit", damage);
    if (armedCars) CallOn(obj, "AiCar", "GetHit", damage);
}

void BlastTargetCharacters(GameObject& obj) {
    CallOn(obj, "NpcScript", "KillNpc");
    CallOn(obj, "NpcScaredScript", "KillNpc");
    CallOn(obj, "NpcDropDownGroupSystem", "CallAllDropScripts");
    CallOn(obj, "WalkerScript", "CallManager");
    CallOn(obj, "WalkerDropDownManager", "DropObjectIsHit");
}

// --- Receivers not built yet: each is skipped until its class exists -----------------------
// Key rewards (KeyRewardsManager.AddKeyOnHit).
void AddKeyOnHit(int) {}
// Level-two scenario manager (LevelTwoManager.StartSenario).
bool StartLevelTwoScenario() { return false; }
// Level-thirteen scenario manager (LevelThirteenManager.AlertAllEnemies).
void AlertLevelThirteen() {}
// Walker drop-down manager (WalkerDropDownManager.ShotAlert).
void AlertWalkerGroups() {}
// Target characters, drop traps, walkers, fleeing characters (NpcScript, NpcDropScript,
// WalkerScript, NpcScaredScript).
int HitTargetCharacters(GameObject&, bool) { return 0; }
int MarkNpcKilled(GameObject&) { return 0; }
// Boss helicopter, its gun, armed cars, boats (GetHit).
void HitVehicles(GameObject&, float) {}
// WalkerDropDownManager.DropObjectIsHit, NpcDropDownGroupSystem.CallAllDropScripts.
void HitGroupManagers(GameObject&) {}

}  // namespace combat::peers
