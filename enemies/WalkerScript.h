#pragma once
// One target of a walker group: walks its path once the mission starts; alerted by the group,
// it stops, then runs its escape path. Reaching the fail index of either path fails the
// mission. Killed once, by a shot or by the group's dropped object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class WalkerScript : public engine::Component {
public:
    int WalkerIndex = 0;  // set by the manager
    engine::Ref<engine::Animator> myAnimator;  // bools "Move", "NpcAlerted", "NpcKilled", "HitByObject"
    float MoveSpeed = 3;
    float RunSpeed = 2.53f;
    bool CanLookAt = true;
    float lookYPos = 0;
    engine::Ref<engine::GameObject> HeadObj;
    std::vector<engine::Ref<engine::Transform>> Waypoint;
    int WayPointIndex = 0;
    int FailChcekWaypointIndex = 2;
    std::vector<engine::Ref<engine::Transform>> RunAwayWaypoint;
    int RunAwayWaypointIndex = 0;
    int FailChcekRunAwayWaypointIndex = 2;
    float RunDelay = 0.2f;
    bool IsDead = false, CanStartMove = false, IsAlerted = false, IsRunAway = false, CanRunAway = false,
         EndReached = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void CallManager();  // this walker was hit
    void GetAlerted();
    void GetReadyToRun();
    void DieNormal();
    void DieByDrop();
    void DropDeathDelay();

private:
    // One step along a path; returns nothing, updates the index and the end flag.
    void Step(const std::vector<engine::Ref<engine::Transform>>& path, int& index, float speed, int failIndex);
    void Untag();

    int dropAreaContacts_ = 0;  // colliders of this walker inside the group's drop area
};
