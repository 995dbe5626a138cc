#pragma once
// Switches its object off `delay` seconds after each activation: muzzle flashes and other
// effects that are switched on again and again.
#include "engine/core/Component.h"

class DisableThisObject : public engine::Component {
public:
    float delay = 0.1f;
    void OnEnable() override;

private:
    engine::Routine SwitchOffLater();
};
