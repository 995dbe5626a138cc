#pragma once
// A character that walks its path once it is first active and enabled (so a disabled walker
// sets off when it is switched on), optionally taking the last waypoint's rotation at the end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class NpcMoveScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> Waypoint;
    int WayPointIndex = 0;
    engine::Ref<engine::Animator> myAnimator;  // the moved object; bool "Move"
    float npc2MoveSpeed = 3;
    bool CanLookAt = true;
    float lookYPos = 0;
    bool correcter = false;

    void Start() override;

    void StartNpcMove();

private:
    engine::Routine Walk();
};
