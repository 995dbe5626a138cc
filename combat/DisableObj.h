#pragma once
// Destroys its object DestoryTime seconds after it first becomes active (popped-off props).
#include "engine/core/Component.h"

class DisableObj : public engine::Component {
public:
    float DestoryTime = 5.0f;
    void Start() override;
};
