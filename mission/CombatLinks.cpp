/*
 * Carries the mission flow's requests to the player, camera and enemy components. The player-side
 * functions start from the references in GameSceneData_Script, while the enemy ones search the
 * current world. A missing link in a chain ends the call quietly, except in KillPlayer, which then
 * fails the mission itself.
 */
#include "mission/CombatLinks.h"

#include "combat/DI_System.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

#include "combat/FiringSystem.h"
#include "combat/FollowCam_Script.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/PlayerMovemet.h"
#include "enemies/AiScript.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"

namespace links {

// Without a player the result has present == false and zeros, so callers check `present` before
// they trust the health or divide by max.
PlayerHealth ReadPlayerHealth(const GameSceneData_Script& c) {
    PlayerHealth h;
    if (const PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        h.present = true;
        h.current = p->CurrentHealth;
        h.max = p->MaxHealth;
        h.invulnerable = p->IsInvunerable;
    }
    return h;
}

// The result is not clamped: 10 health less 15 returns -5. Without a player it returns 0, which
// reads like a death, so PlayerHurt checks for presence first.
float DamagePlayer(GameSceneData_Script& c, float amount) {
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        p->CurrentHealth -= amount;
        return p->CurrentHealth;
    }
    return 0;
}

void KillPlayer(GameSceneData_Script& c) {
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        p->Die();
        return;
    }
    // No player state to run the death: the mission still ends.
    c.MissionFailed();
}

void SetPlayerLastKill(GameSceneData_Script& c, bool isLastKill) {
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) p->IsLastKill = isLastKill;
}

void SetLookPitch(GameSceneData_Script& c, float pitch) {
    if (PlayerCameraRotation* look = c.playerCameraRotation.get()) look->pitch = pitch;
}

// The angle and its limits are set together, so the new yaw is not left against the limits of an
// earlier position.
void SetLookYaw(GameSceneData_Script& c, float yaw, float minYaw, float maxYaw) {
    if (PlayerCameraRotation* look = c.playerCameraRotation.get()) {
        look->yaw = yaw;
        look->X_Restrictoins.Min = minYaw;
        look->X_Restrictoins.Max = maxYaw;
    }
}

void SetFiringGunType(GameSceneData_Script& c, GunType gun) {
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get())
        if (FiringSystem* fs = p->firingSystem.get()) fs->gunType = gun;
}

void SetFollowTarget(GameSceneData_Script& c, engine::Transform* point) {
    // Takes the point's position at this moment; if the point moves later, the target stays until
    // this is called again.
    if (FollowCam_Script* cam = c.followCam.get(); cam && point) cam->target = point->position();
}

void DisableRootMotion(engine::GameObject* model) {
    if (!model) return;
    if (engine::Animator* a = model->GetComponentInChildren<engine::Animator>(true)) a->applyRootMotion = false;
}

// Reaches only the soldiers found at the time of the call; one spawned later needs another call.
void SetSoldierTargets(engine::Transform* player) {
    for (AiScript* ai : engine::World::current().FindObjectsOfType<AiScript>()) ai->player = player;
}

void FadeIndicatorHolder(GameSceneData_Script& c, float alpha) {
    PlayerMovemet* pm = c.PlayerMovenet_Script.get();
    engine::GameObject* di = pm ? pm->DiSystemScript.get() : nullptr;
    if (auto* system = di ? di->GetComponent<DI_System>() : nullptr) system->FadeHolder(alpha);
}

void SetVehicleTargets(engine::Transform* player) {
    engine::World& w = engine::World::current();
    for (AiCar* car : w.FindObjectsOfType<AiCar>()) car->player = player;
    for (AiBossHeli_Gun* gun : w.FindObjectsOfType<AiBossHeli_Gun>()) gun->player = player;
}

void StartVehiclesShooting() {
    engine::World& w = engine::World::current();
    for (AiCar* car : w.FindObjectsOfType<AiCar>()) car->CanStartShooting();
    // Cars are all started, but only one boss helicopter is looked up.
    if (AiBossHeli* heli = w.FindObjectOfType<AiBossHeli>()) heli->CanStartShooting();
}

}  // namespace links
