// Frame cost of the core: update dispatch, routine resumption and scene loading.
#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/scene/Register.h"

using namespace engine;

namespace {

class Empty : public Component {
public:
    // Passing this to DoNotOptimize keeps the compiler from dropping the body, so the dispatch is
    // what gets measured.
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Sleeper : public Component {
public:
    Routine Loop() {
        // The loop has no exit, so a routine started once suspends again at each co_await and is
        // there to resume in the next measured frame.
        for (;;) co_await NextFrame{};
    }
};

class Tagged : public Component {
public:
    int value = 0;
    Vec3 offset{0, 0, 0};
};

World::Config TempConfig() {
    World::Config c;
    // The process id keeps two simultaneous runs out of each other's directory.
    c.dataDir = std::filesystem::temp_directory_path() / ("sniper-bench-" + std::to_string(::getpid()));
    return c;
}

void BM_FrameOf10kEmptyUpdates(benchmark::State& state) {
    World w(TempConfig());
    for (int i = 0; i < 10000; ++i) w.CreateObject("o")->AddComponent<Empty>();
    // One untimed frame first, so that first-frame work on the new components is not measured.
    w.Frame(1.0f / 60);
    for (auto _ : state) w.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOf10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

// The same components called straight through a plain loop of virtual calls.
void BM_PlainVirtualLoopOf10k(benchmark::State& state) {
    World w(TempConfig());
    std::vector<Component*> comps;
    for (int i = 0; i < 10000; ++i) comps.push_back(w.CreateObject("o")->AddComponent<Empty>());
    // Frame is not called on this world, so an iteration is 10,000 virtual calls and no engine
    // work.
    for (auto _ : state)
        for (Component* c : comps) c->Update();
}
BENCHMARK(BM_PlainVirtualLoopOf10k)->Unit(benchmark::kMicrosecond);

void BM_Resume10kRoutines(benchmark::State& state) {
    World w(TempConfig());
    for (int i = 0; i < 10000; ++i) {
        auto* s = w.CreateObject("o")->AddComponent<Sleeper>();
        s->StartCoroutine(s->Loop());
    }
    for (auto _ : state) w.Frame(1.0f / 60);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    // The names registered here must match the type and keys written into the JSON below.
    RegisterComponent<Tagged>("BenchTagged").Field("value", &Tagged::value).Field("offset", &Tagged::offset);
    auto dir = std::filesystem::temp_directory_path() / ("sniper-bench-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // world reads it.
        std::ofstream out(dir / "scenes" / "bench_5000.json");
        out << "{\"objects\":[";
        // 1,000 groups with 4 children each make 1,000 + 4,000 = 5,000 objects. The first element
        // of each list gets no comma before it.
        for (int i = 0; i < 1000; ++i) {
            out << (i ? "," : "") << "{\"name\":\"Group" << i << "\",\"position\":[" << i << ",0,0],\"children\":[";
            for (int k = 0; k < 4; ++k)
                out << (k ? "," : "") << "{\"name\":\"Item" << k << "\",\"tag\":\"EvnObjects\",\"position\":[0," << k
                    << ",0],\"components\":[{\"type\":\"BenchTagged\",\"value\":" << k << ",\"offset\":[1,2,3]}]}";
            out << "]}";
        }
        out << "]}";
    }
    World::Config c = TempConfig();
    c.contentDir = dir;
    World w(c);
    for (auto _ : state) {
        w.LoadSceneNow("bench_5000", LoadSceneMode::Single);
        // The frame that follows a load runs with the clock stopped, so only LoadSceneNow is
        // timed.
        state.PauseTiming();
        w.Frame(1.0f / 60);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
