#pragma once
// One coin of a coin shower: moves straight to Target and, when allowed, removes itself there.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class CoinMovementScript : public engine::Component {
public:
    engine::Vec3 Target{0, 0, 0};
    float speed = 0;       // units per second
    bool isLocal = false;  // Target is in the parent's space
    bool CanBeDestroyed = false;

    void Update() override;
};
