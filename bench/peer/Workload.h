#pragma once
// The sniper-mission peer workload on our engine: a static level of boxes, N soldiers of six
// kinematic body parts moved through their root, a rifle ray every frame, enemy bullets, and an
// explosion every 120 frames that turns the soldiers near it into ragdolls of new dynamic
// bodies. Written from the workload's description so that it does what the Godot run does, in
// the same frame order, with the same counts; only the random draws differ.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Layout.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace peer {

struct Config {
    int soldiers = 40;
    int frames = 6000;
    int warmup = 300;
    int blocks = 10;
    int alertFrame = 600;
    int explosionEvery = 120;
    int respawnDelay = 60;
    uint64_t spawnSeed = 2002;
    uint64_t soldierSeed = 3003;
    // Every alerted soldier's parts take a new local pose every frame (arms and legs swing,
    // head and torso sway), as an animated soldier's do; otherwise they stay put on the root.
    bool moving = false;
    std::string layoutFile;
};

// PCG32 (O'Neill): small, fast, the same on every platform.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    float Float(float lo, float hi);           // [lo, hi)
    int IntInclusive(int lo, int hi);          // [lo, hi]

private:
    uint64_t state_ = 0, inc_ = 1;
};

struct Counters {
    int walkRays = 0, walkRayMisses = 0, rifleRays = 0;
    std::map<std::string, int> rifleHits{{"ground", 0}, {"static", 0}, {"soldier", 0}, {"ragdoll", 0}, {"none", 0}};
    int bulletsSpawned = 0, bulletsArrived = 0, bulletsLive = 0, bulletsLiveMax = 0;
    int explosions = 0, ragdolled = 0, respawns = 0, ragdollBodiesLive = 0, ragdollBodiesLiveMax = 0;
};

// Layers: the workload's five, moved past the engine's built-in ones (2 is skipped by rays).
constexpr int kGroundLayer = 8, kStaticLayer = 9, kSoldierLayer = 10, kRagdollLayer = 11, kPlayerLayer = 12;

class Soldier;

// Owns the scene and the mission logic. Build() before the first frame.
class Workload {
public:
    Workload(engine::World& world, Config config, Layout layout);
    void Build();

    engine::World& world;
    const Config config;
    const Layout layout;
    Counters counters;
    int frame = -1;  // set at the start of each frame's game update
    bool finished = false;  // the last stamp is taken: game logic stops, as Godot quits there
    Pcg32 spawnRng;
    engine::Transform* bulletsRoot = nullptr;
    engine::Transform* ragdollRoot = nullptr;
    std::vector<Soldier*> soldiers;

    // Mission logic, once per frame before the soldiers.
    void MissionUpdate();
    void SpawnBullet(const engine::Vec3& from);

private:
    void RifleRay();
    void Explode();
    LayoutSpawn RandomSpawn();
    std::deque<std::pair<int, Soldier*>> pendingRespawn_;
};

class Soldier : public engine::Component {
public:
    Workload* game = nullptr;
    int index = 0;
    Pcg32 rng;
    bool dead = false;

    void Build(const LayoutSpawn& spawn);
    void Update() override;
    void Ragdoll(const engine::Vec3& centre);
    void Respawn(const LayoutSpawn& spawn);

private:
    void Patrol();
    void Alerted();
    void SetPose(const engine::Vec3& position, float yaw);
    void Animate();
    void RestPose();
    std::vector<engine::GameObject*> parts_;
    std::vector<engine::GameObject*> ragdoll_;
    bool hasTarget_ = false;
    engine::Vec3 target_{0.0f};
    int restLeft_ = 0;
    int fireCd_ = 0;
    float yaw_ = 0;
};

class EnemyBullet : public engine::Component {
public:
    Workload* game = nullptr;
    void Update() override;
};

}  // namespace peer
