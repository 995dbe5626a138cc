#pragma once
// One collider of a soldier (tagged "EnemyBody" or "EnemyHead"): the entry point for all damage
// to the soldier. A head hit always kills, and never as a shock death.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AiScript;

class AiBodyPart : public engine::Component {
public:
    engine::Ref<AiScript> aiScript;  // the owning soldier, found among the parents at creation
    bool isHead = false;             // the object's tag was "EnemyHead" at creation

    void Awake() override;

    // Weapons, bullets and blasts call this; IsShockDeath is the electric box's death.
    void ApplyDamage(float damage, float force, bool IsShockDeath);
};
