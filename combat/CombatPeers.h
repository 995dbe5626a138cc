#pragma once
// The one place where combat reaches classes of other folders (mission controller, soldiers,
// ads facade, vehicles, target characters, walkers, scenario managers), each through the slot or
// the object the game names. A call whose receiver is absent in the current scene is skipped, or
// reads a neutral value.
#include <memory>
#include <optional>

#include "combat/CombatTypes.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Transform;
class Camera;
}  // namespace engine

class PlayerMovemet;

namespace combat::peers {

// Mission controller (its class-wide instance).
std::optional<int> TotalEnemies();  // empty without a controller
int MissionLevel();                 // 0 without a controller
PlayerMovemet* ControllerPlayer();  // the controller's player state, or null
void MissionFailed();
void MissionComplete();
void SetTargetToFollow(engine::Transform* t);
void PlayerUIToggle(bool on);
void HidePlayerControlCanvas();
void TurnOffLevelSounds();
void AddKeyOnHit(int keys);
bool WaterMission();  // the running environment's IsWaterType; false without one
bool TrickyMission();  // the ads facade's remote switch; off without the facade
bool StartLevelTwoScenario();  // false when the scene has no level-two scenario manager

// Tracers and the bullet camera.
// The first player bullet of a mission: every soldier, the level-thirteen scenario and the
// walker groups are alerted, once per mission (the controller's AllEnemiesAlert).
void AlertLevelOnce();
void ShowHeadShot();  // the controller's head-shot pop-up and count

// Receivers of a hit. Those that return an int give the number of blood effects that follow.
// Target characters, drop traps, walkers, fleeing characters; on the object or also its parents.
int HitTargetCharacters(engine::GameObject& obj, bool searchParents);
// A soldier's body part on the object itself; false when there is none.
bool ApplyBodyPartDamage(engine::GameObject& obj, float damage, float force, bool shockDeath);
void HitVehicles(engine::GameObject& obj, float damage);
// Walker and drop-trap group managers on the object itself.
void HitGroupManagers(engine::GameObject& obj);
// A blast's lethal hit on the boss helicopter, its gun and boats on the object itself; armed
// cars too unless `armedCars` is false (electric boxes spare them).
void BlastVehicles(engine::GameObject& obj, float damage, bool armedCars);
// A blast reaches a target character, fleeing character, walker or walker/drop-trap group.
void BlastTargetCharacters(engine::GameObject& obj);
// "NpcKilled" on the characters of a shot object that must not be hit.
int MarkNpcKilled(engine::GameObject& obj);

}  // namespace combat::peers
