#pragma once
// On the soldier's model, next to its animation state machine: relays the fire animation's
// events to the soldier's AiScript. Without an AiScript among its parents it ignores them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AiScript;

class AiAnimationEvent : public engine::Component {
public:
    engine::Ref<AiScript> aiScript;  // found among the parents when first active

    void Start() override;

    void Fire();         // the moment of a shot
    void ResetAttack();  // after the shot: hide the muzzle flash
};
