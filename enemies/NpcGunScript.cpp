/*
 * Runs a timed shooting sequence as one coroutine, started by Update on the first frame that finds
 * gameplay running. The coroutine works through AiToShoot, then through the bullets meant for the
 * player, and tests Down() and MissionOver() again before each shot because either can change
 * during the waits. The player is looked up by tag just before the coroutine starts.
 */
#include "enemies/NpcGunScript.h"

#include "enemies/AiBulletScript.h"
#include "enemies/EnemyShared.h"
#include "enemies/NpcAiBulletScript.h"
#include "enemies/NpcMoveScript.h"
#include "enemies/NpcScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

void NpcGunScript::Update() {
    if (CanFire || !enemies::GamePlayStarted()) return;
    // Latched before the coroutine starts, so later frames cannot start a second one.
    CanFire = true;
    if (engine::GameObject* p = engine::GameObject::FindWithTag(playerTag)) player = p->transform();
    StartCoroutine(Firing());
}

// A gunman who is also a target stops firing once he is shot: the routine would otherwise
// kill the player from beyond the grave.
bool NpcGunScript::Down() const {
    const NpcScript* self = GetComponent<NpcScript>();
    return self && self->isDead;
}

engine::Routine NpcGunScript::Firing() {
    co_await engine::WaitForSeconds{IniDelayNextShoot};
    // Without a muzzle point, bullets leave from the gunman's own transform.
    engine::Transform* spawn = BulletSpwanPos ? BulletSpwanPos.get() : transform();
    for (size_t i = 0; i < AiToShoot.size(); ++i) {
        if (Down()) co_return;
        // This skips the waits below too, so with the mission over the remaining entries pass
        // without a pause.
        if (enemies::MissionOver()) continue;
        if (BulletObj && spawn) {
            engine::GameObject* b = world().Instantiate(BulletObj, spawn->position(), spawn->rotation());
            if (auto* bullet = b ? b->GetComponent<NpcAiBulletScript>() : nullptr) bullet->targetTransform = AiToShoot[i];
        }
        if (MuzzleFlash) {
            enemies::SetActive(MuzzleFlash, true);
            co_await engine::WaitForSeconds{MuzzleFlashDelay};
            enemies::SetActive(MuzzleFlash, false);
        }
        // A walker that is already active and enabled is left alone, so later shots do not disturb
        // one that has set off.
        if (NpcMoveScript* walker = Ai2Move.get(); walker && !walker->isActiveAndEnabled()) {
            walker->setEnabled(true);
            walker->gameObject()->SetActive(true);
        }
        co_await engine::WaitForSeconds{DelayNextShoot};
    }
    // With the default delays, a muzzle flash and one listed character, the first player bullet
    // comes after 0.5 + 0.5 + 0.5 + 0.5 = 2 seconds.
    co_await engine::WaitForSeconds{PlayerDelayNextShoot};
    if (enemies::MissionOver() || Down()) co_return;
    for (int shot = 0; shot < NumberofShoots; ++shot) {
        if (Down()) co_return;
        if (enemies::MissionOver()) continue;
        if (projectile && spawn) {
            engine::GameObject* b = world().Instantiate(projectile, spawn->position(), spawn->rotation());
            if (auto* bullet = b ? b->GetComponent<AiBulletScript>() : nullptr) {
                bullet->targetTransform = player;
                bullet->PlayerDamage = BulletDamageToPlayer;
            }
        }
        if (GameSceneData_Script* c = enemies::Controller()) c->DI_Register(transform());
        if (MuzzleFlash) {
            enemies::SetActive(MuzzleFlash, true);
            co_await engine::WaitForSeconds{MuzzleFlashDelay};
            enemies::SetActive(MuzzleFlash, false);
        }
        // The flash time adds to this delay: by default, player shots with a flash are 1 second
        // apart, not 0.5.
        co_await engine::WaitForSeconds{PlayerDelayNextShoot};
    }
}
