#pragma once
// Designer's fixture: after a random 0-7 whole seconds asks for an arrow towards itself, unless
// the current camera sees it.
#include "engine/core/Component.h"

class TestIndicator : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine AskLater();
};
