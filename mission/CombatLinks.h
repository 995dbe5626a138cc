#pragma once
// The mission flow's calls into the player rig and the soldiers. Kept in one place so the
// controller and the environment never depend on those classes' internals.
#include "combat/CombatTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GameSceneData_Script;

namespace links {

struct PlayerHealth {
    bool present = false;
    float current = 0;
    float max = 0;
    bool invulnerable = false;
};

PlayerHealth ReadPlayerHealth(const GameSceneData_Script& c);
// Takes `amount` off the player's health; returns the health left.
float DamagePlayer(GameSceneData_Script& c, float amount);
void KillPlayer(GameSceneData_Script& c);  // the player's Die(), which ends in MissionFailed
void SetPlayerLastKill(GameSceneData_Script& c, bool isLastKill);

// Look control.
void SetLookPitch(GameSceneData_Script& c, float pitch);
void SetLookYaw(GameSceneData_Script& c, float yaw, float minYaw, float maxYaw);

// Firing system.
void SetFiringGunType(GameSceneData_Script& c, GunType gun);

// The damage-direction indicator holder of the player's indicator system.
void FadeIndicatorHolder(GameSceneData_Script& c, float alpha);

// Follow camera flies to `point`.
void SetFollowTarget(GameSceneData_Script& c, engine::Transform* point);

// Root motion of the model's animation state machine.
void DisableRootMotion(engine::GameObject* model);

// Every soldier present gets `player` as its target.
void SetSoldierTargets(engine::Transform* player);
// Every armed car and boss-helicopter gun aims at `player`.
void SetVehicleTargets(engine::Transform* player);
// Every armed car, and the boss helicopter, may start shooting.
void StartVehiclesShooting();

}  // namespace links
