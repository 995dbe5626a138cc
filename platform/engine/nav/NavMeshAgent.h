#pragma once
// Walks its object along the navigation mesh to a destination, in game time (Update), turning
// towards the direction of travel. The object is kept on the mesh surface. An agent that finds
// no mesh logs once and stays where it is.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class NavMeshService;

class NavMeshAgent : public Component {
public:
    // Tunables, read every frame.
    float speed = 3.5f;            // top speed, units per second; lowering it slows at once
    float angularSpeed = 120.0f;   // turning, degrees per second
    float acceleration = 8.0f;     // units per second squared
    float stoppingDistance = 0.0f; // stop this far from the destination
    float radius = 0.5f;           // the mesh is baked for NavBuildSettings::agentRadius
    float height = 2.0f;
    bool updateRotation = true;
    bool autoBraking = true;       // slow down so as to stop at the destination

    // Plans a path now. A destination off the mesh, or out of reach, is replaced by the nearest
    // reachable point. False when no path can be made (no mesh, agent off the mesh).
    bool SetDestination(const Vec3& target);
    // Where the agent is going (the reachable point), or its position without a destination.
    Vec3 destination() const;
    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped) { isStopped_ = stopped; }
    void Stop() { isStopped_ = true; }
    void Resume() { isStopped_ = false; }
    void ResetPath();
    // Along the path from the agent to its destination; 0 without a path.
    float remainingDistance() const;
    // True while there is path left to walk (false once arrived).
    bool hasPath() const { return hasPath_; }
    // Paths are planned at once.
    bool pathPending() const { return false; }
    Vec3 velocity() const { return velocity_; }
    // Moves the agent to the mesh point nearest `position`, dropping its path.
    bool Warp(const Vec3& position);
    bool isOnNavMesh() const { return placed_; }
    // Corners still ahead, last one the destination.
    std::vector<Vec3> pathCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    NavMeshService* Service();
    bool Place();  // finds the agent's polygon; false (logged once) when it cannot
    bool Plan(const Vec3& target);
    void MoveAlongPath(float dt);
    void Turn(float dt);
    void LogOnce(const char* what);

    bool placed_ = false;
    uint64_t meshVersion_ = 0;
    uint64_t poly_ = 0;
    Vec3 position_{0.0f};  // where the agent last put its object
    std::vector<Vec3> corners_;
    size_t nextCorner_ = 0;
    bool hasDestination_ = false;
    bool hasPath_ = false;
    Vec3 requested_{0.0f};
    Vec3 destination_{0.0f};
    float currentSpeed_ = 0;
    Vec3 velocity_{0.0f};
    bool isStopped_ = false;
    bool warned_ = false;
};

}  // namespace engine
