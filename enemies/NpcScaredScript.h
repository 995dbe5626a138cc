#pragma once
// A target that reacts to the alert: runs along its escape path (reaching the fail waypoint
// fails the mission) or cowers in place. Killed once, counted once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class NpcDropManager;

class NpcScaredScript : public engine::Component {
public:
    bool NpcCanRun = false;
    engine::Ref<engine::Animator> myAnimator;  // bools "NpcKilled", "NpcAlerted", "NpcScared", "Move"
    std::vector<engine::Ref<engine::Transform>> Waypoint;
    int WayPointIndex = 0;
    int FailChcekWaypointIndex = 2;
    float MoveSpeed = 3;
    bool CanLookAt = true;
    float lookYPos = 0;  // own height when first active
    float IniStartRunDelay = 0.2f;
    bool IsDead = false, IsAlerted = false, IsScared = false, IsRuning = false;
    engine::Ref<NpcDropManager> myDropManager;  // may be empty

    void Start() override;

    void KillNpc();
    void NpcIsAlerted();
    void GoRun();

private:
    engine::Routine Run();
    void StopRunning();
};
