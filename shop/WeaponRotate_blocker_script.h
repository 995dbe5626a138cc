#pragma once
// On the shop's interface panels: a finger on them does not turn the showcase.
#include "engine/core/Component.h"

class WeaponRotate_blocker_script : public engine::Component {
public:
    void IsIntriggered();   // pointer entered the panel
    void IsOuttriggered();  // pointer left it
};
