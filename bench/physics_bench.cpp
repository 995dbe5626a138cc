// Ray casts through our physics layer against the same rays cast straight on Bullet, on the
// same world: 500 boxes, 100,000 rays per iteration. The two should stay within 1.2x.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
constexpr int kBoxes = 500;
constexpr int kRays = 100000;
constexpr float kRange = 150.0f;

struct Ray {
    Vec3 origin, direction;
};

// The world and rays that both benchmarks use. The generator has a fixed seed, so the two cast the
// same rays at the same boxes.
struct Scene {
    World world{World::Config{}};
    PhysicsWorld* physics = nullptr;
    std::vector<Ray> rays;

    Scene() {
        RegisterPhysicsTypes();
        physics = world.AddService(std::make_unique<PhysicsWorld>());
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-50, 50), size(0.5f, 4), angle(0, 360);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* o = world.CreateObject("box");
            o->setLayer(i % 3 == 0 ? 8 : 0);
            // Heights are scaled by 0.2, which gives a flat field 100 units wide with centres
            // between y = -10 and 10. Ray origins follow the same spread.
            o->transform()->setPosition({spread(rng), spread(rng) * 0.2f, spread(rng)});
            o->transform()->setEulerAngles({0, angle(rng), 0});
            o->AddComponent<BoxCollider>()->setSize({size(rng), size(rng), size(rng)});
        }
        std::uniform_real_distribution<float> unit(-1, 1);
        for (int i = 0; i < kRays; ++i) {
            Vec3 origin(spread(rng), spread(rng) * 0.2f, spread(rng));
            Vec3 dir(unit(rng), unit(rng) * 0.2f, unit(rng));
            // A vector shorter than 0.01 has no dependable direction and a zero one cannot be
            // normalized, so a fixed axis replaces it.
            if (glm::dot(dir, dir) < 1e-4f) dir = {1, 0, 0};
            rays.push_back({origin, glm::normalize(dir)});
        }
        // The direct benchmark goes to Bullet without passing through our layer, so the boxes'
        // transforms have to reach the physics world before any ray is cast.
        Physics::SyncTransforms();
    }
};

// Built on first use and then shared, so the setup happens once and outside the timed loops.
Scene& TheScene() {
    static Scene scene;
    return scene;
}
}  // namespace

static void BM_RaycastThroughPhysics(benchmark::State& state) {
    Scene& s = TheScene();
    int64_t hits = 0;
    for (auto _ : state) {
        // Resetting the count each iteration makes the reported hits those of a single pass, which
        // can be compared between the two benchmarks whatever their iteration counts.
        hits = 0;
        RaycastHit hit;
        for (const Ray& r : s.rays) hits += Physics::Raycast(r.origin, r.direction, hit, kRange);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits"] = static_cast<double>(hits);
}

static void BM_RaycastStraightOnBullet(benchmark::State& state) {
    Scene& s = TheScene();
    btDiscreteDynamicsWorld& bullet = s.physics->bulletWorld();
    int64_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& r : s.rays) {
            btVector3 from(r.origin.x, r.origin.y, r.origin.z);
            Vec3 end = r.origin + r.direction * kRange;
            btVector3 to(end.x, end.y, end.z);
            // The callback keeps the closest hit found so far, so each ray needs a new one.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as our layer casts
            bullet.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits"] = static_cast<double>(hits);
}

BENCHMARK(BM_RaycastStraightOnBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastThroughPhysics)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
