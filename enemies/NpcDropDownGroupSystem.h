#pragma once
// A droppable object shared by several drop traps: one hit triggers every listed collider, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NpcDropScript;

class NpcDropDownGroupSystem : public engine::Component {
public:
    std::vector<engine::Ref<NpcDropScript>> npcDropScripts;
    bool IsCalled = false;

    void CallAllDropScripts();
};
