#include "combat/CombatPeers.h"

#include "combat/PlayerMovemet.h"
#include "enemies/AiBodyPart.h"
#include "mediation/CustomAdsScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"
#include "progression/KeyRewardsManager.h"

using namespace engine;

namespace combat::peers {

namespace {
GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
}  // namespace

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

void AddKeyOnHit(int keys) {
    if (auto* c = Controller(); c && c->keyRewardsManager) c->keyRewardsManager->AddKeyOnHit(keys);
}

void TurnOffLevelSounds() {
    if (auto* c = Controller(); c && c->levelStartScript) c->levelStartScript->TurnOffLevelSounds();
}

// --- Soldiers ------------------------------------------------------------------------------

bool ApplyBodyPartDamage(GameObject& obj, float damage, float force, bool shockDeath) {
    auto* part = obj.GetComponent<AiBodyPart>();
    if (!part) return false;
    part->ApplyDamage(damage, force, shockDeath);
    return true;
}

// --- Receivers not built yet: each is skipped until its class exists -----------------------
// Level-two scenario manager (LevelTwoManager.StartSenario).
bool StartLevelTwoScenario() { return false; }
// Bullet camera (SlowMotionBulletHandler.StartSlomoBullet on the player's slowMotionBullet).
void StartSlomoBullet(PlayerMovemet&, const Damage&, const Vec3&) {}
// Tracer (RifleBulletScript: sniper speed 1000, target).
void SetupTracer(GameObject&, const Vec3&, bool) {}
// Hit feedback: target marker, damage-direction indicator holder and camera.
void HideTargetMarker() {}
void FadeIndicatorHolder() {}
void SetIndicatorCamera(Camera*) {}
// Target characters, drop traps, walkers, fleeing characters (NpcScript, NpcDropScript,
// WalkerScript, NpcScaredScript).
int HitTargetCharacters(GameObject&, bool) { return 0; }
int MarkNpcKilled(GameObject&) { return 0; }
// Boss helicopter, its gun, armed cars, boats (GetHit).
void HitVehicles(GameObject&, float) {}
// WalkerDropDownManager.DropObjectIsHit, NpcDropDownGroupSystem.CallAllDropScripts.
void HitGroupManagers(GameObject&) {}
// Explosive_script.ExplodeObject, ElectricShock_Script.ElectricShockExplode, Blast_radius.
void ExplodeHazards(GameObject&) {}
bool ExplodeRocket(GameObject&) { return false; }
void SetRocketBlastRadius(GameObject&, float) {}
// Sound service (SoundManagerScript: SnipperGunSound, RifleGunSound, ReloadSound,
// PlayerDeathSound; PlaySounds).
std::shared_ptr<const AudioClip> ServiceClip(Sound) { return nullptr; }
void PlayOnSoundService(Sound) {}

}  // namespace combat::peers
