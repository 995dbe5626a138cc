#pragma once
// Removes its object `delay` seconds of game time after it first becomes active (effects,
// debris).
#include "engine/core/Component.h"

class SelfDestroy : public engine::Component {
public:
    float delay = 1.0f;
    void Start() override;

private:
    engine::Routine DestroyLater();
};
