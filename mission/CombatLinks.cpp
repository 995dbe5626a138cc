#include "mission/CombatLinks.h"

#include "combat/DI_System.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

#if __has_include("combat/PlayerMovemet.h")
#include "combat/FiringSystem.h"
#include "combat/FollowCam_Script.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/PlayerMovemet.h"
#define MISSION_HAS_COMBAT 1
#endif
#if __has_include("enemies/AiScript.h")
#include "enemies/AiScript.h"
#define MISSION_HAS_SOLDIERS 1
#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"
#endif

namespace links {

PlayerHealth ReadPlayerHealth(const GameSceneData_Script& c) {
    PlayerHealth h;
#ifdef MISSION_HAS_COMBAT
    if (const PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        h.present = true;
        h.current = p->CurrentHealth;
        h.max = p->MaxHealth;
        h.invulnerable = p->IsInvunerable;
    }
#else
    (void)c;
#endif
    return h;
}

float DamagePlayer(GameSceneData_Script& c, float amount) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        p->CurrentHealth -= amount;
        return p->CurrentHealth;
    }
#else
    (void)c;
    (void)amount;
#endif
    return 0;
}

void KillPlayer(GameSceneData_Script& c) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) {
        p->Die();
        return;
    }
#endif
    // No player state to run the death: the mission still ends.
    c.MissionFailed();
}

void SetPlayerLastKill(GameSceneData_Script& c, bool isLastKill) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get()) p->IsLastKill = isLastKill;
#else
    (void)c;
    (void)isLastKill;
#endif
}

void SetLookPitch(GameSceneData_Script& c, float pitch) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerCameraRotation* look = c.playerCameraRotation.get()) look->pitch = pitch;
#else
    (void)c;
    (void)pitch;
#endif
}

void SetLookYaw(GameSceneData_Script& c, float yaw, float minYaw, float maxYaw) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerCameraRotation* look = c.playerCameraRotation.get()) {
        look->yaw = yaw;
        look->X_Restrictoins.Min = minYaw;
        look->X_Restrictoins.Max = maxYaw;
    }
#else
    (void)c;
    (void)yaw;
    (void)minYaw;
    (void)maxYaw;
#endif
}

void SetFiringGunType(GameSceneData_Script& c, GunType gun) {
#ifdef MISSION_HAS_COMBAT
    if (PlayerMovemet* p = c.PlayerMovenet_Script.get())
        if (FiringSystem* fs = p->firingSystem.get()) fs->gunType = gun;
#else
    (void)c;
    (void)gun;
#endif
}

void SetFollowTarget(GameSceneData_Script& c, engine::Transform* point) {
#ifdef MISSION_HAS_COMBAT
    if (FollowCam_Script* cam = c.followCam.get(); cam && point) cam->target = point->position();
#else
    (void)c;
    (void)point;
#endif
}

void DisableRootMotion(engine::GameObject* model) {
    if (!model) return;
    if (engine::Animator* a = model->GetComponentInChildren<engine::Animator>(true)) a->applyRootMotion = false;
}

void SetSoldierTargets(engine::Transform* player) {
#ifdef MISSION_HAS_SOLDIERS
    for (AiScript* ai : engine::World::current().FindObjectsOfType<AiScript>()) ai->player = player;
#else
    (void)player;
#endif
}

void FadeIndicatorHolder(GameSceneData_Script& c, float alpha) {
    PlayerMovemet* pm = c.PlayerMovenet_Script.get();
    engine::GameObject* di = pm ? pm->DiSystemScript.get() : nullptr;
    if (auto* system = di ? di->GetComponent<DI_System>() : nullptr) system->FadeHolder(alpha);
}

void SetVehicleTargets(engine::Transform* player) {
#ifdef MISSION_HAS_SOLDIERS
    engine::World& w = engine::World::current();
    for (AiCar* car : w.FindObjectsOfType<AiCar>()) car->player = player;
    for (AiBossHeli_Gun* gun : w.FindObjectsOfType<AiBossHeli_Gun>()) gun->player = player;
#else
    (void)player;
#endif
}

void StartVehiclesShooting() {
#ifdef MISSION_HAS_SOLDIERS
    engine::World& w = engine::World::current();
    for (AiCar* car : w.FindObjectsOfType<AiCar>()) car->CanStartShooting();
    if (AiBossHeli* heli = w.FindObjectOfType<AiBossHeli>()) heli->CanStartShooting();
#endif
}

}  // namespace links
