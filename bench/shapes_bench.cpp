// Many colliders on one object, alone and under a rigidbody: a frame must cost in proportion
// to the number of shapes (the time per shape stays flat from 1,000 to 8,000).
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

void ManyShapes(benchmark::State& state, bool rigid) {
    RegisterPhysicsTypes();
    const int shapes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        World world{World::Config{}};
        world.AddService(std::make_unique<PhysicsWorld>());
        // Built inactive and then switched on, as a scene load does.
        GameObject* o = world.CreateObject("crate stack");
        o->SetActive(false);
        if (rigid) o->AddComponent<Rigidbody>()->setIsKinematic(true);
        for (int i = 0; i < shapes; ++i) {
            auto* box = o->AddComponent<BoxCollider>();
            box->setCenter({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        }
        o->SetActive(true);
        for (int frame = 0; frame < 60; ++frame) {
            o->transform()->setPosition({0, 0, static_cast<float>(frame) * 0.01f});
            world.Frame(1.0f / 60.0f);
        }
    }
    state.counters["us_per_shape"] =
        benchmark::Counter(static_cast<double>(shapes), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_ShapesOnOneObject(benchmark::State& state) { ManyShapes(state, false); }
void BM_ShapesOnOneRigidbody(benchmark::State& state) { ManyShapes(state, true); }

}  // namespace

BENCHMARK(BM_ShapesOnOneObject)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapesOnOneRigidbody)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
