#pragma once
// A hittable collider of a drop trap: the main target, the droppable object or the second
// target. Forwards the hit to its trap.
#include "enemies/DropObjectType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NpcDropManager;

class NpcDropScript : public engine::Component {
public:
    engine::Ref<NpcDropManager> npcDropManager;
    DropObjectType dropObjecttype = DropObjectType::Npc1;
    bool TestMode = false;
    bool TestKill = false;
    engine::Ref<engine::GameObject> AlertObj;  // hidden when this collider is hit; may be empty

    void Update() override;

    void CallManager();
};
