#pragma once
// A gunman: once the mission starts he shoots each listed character in turn (a visual bullet
// that plays its death), switching on a walker after each, then fires NumberofShoots real
// bullets at the player. Nothing more is fired once the mission is over or he is shot dead.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

class NpcMoveScript;

class NpcGunScript : public engine::Component {
public:
    engine::Ref<engine::Transform> BulletSpwanPos;
    engine::Ref<engine::GameObject> MuzzleFlash;  // may be empty
    engine::TemplateRef BulletObj;                // NpcAiBulletScript
    std::vector<engine::Ref<engine::Transform>> AiToShoot;
    engine::Ref<NpcMoveScript> Ai2Move;
    float DelayNextShoot = 0.5f;
    float IniDelayNextShoot = 0.5f;
    float MuzzleFlashDelay = 0.5f;
    bool CanFire = false;
    engine::Ref<engine::Transform> player;
    std::string playerTag = "Player";
    float PlayerDelayNextShoot = 0.5f;
    int NumberofShoots = 2;
    float BulletDamageToPlayer = 99;
    engine::TemplateRef projectile;  // AiBulletScript

    void Update() override;

private:
    bool Down() const;  // his own NpcScript, when he has one, is dead
    engine::Routine Firing();
};
