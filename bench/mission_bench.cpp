// Headless cost of the real game: loading the level scene with the controller, and a frame of
// the heaviest authored mission while it plays.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/GameSceneData_Script.h"

namespace {

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    explicit Game(int savedLevel) {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() / ("sniper-mbench-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(n++));
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        engine::Prefs::SetInt("Level", savedLevel);
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // Loads "All_Evns" and runs frames until the controller scene has joined it.
    int LoadMission() {
        world->LoadSceneNow("All_Evns");
        int frames = 0;
        while (!GameSceneData_Script::instance && frames < 600) {
            world->Frame(1.0f / 60);
            ++frames;
        }
        return frames;
    }
};

void BM_LoadLevelWithController(benchmark::State& state) {
    Game g(0);
    for (auto _ : state) benchmark::DoNotOptimize(g.LoadMission());
}
BENCHMARK(BM_LoadLevelWithController)->Unit(benchmark::kMillisecond);

// Mission 5 has the most soldiers of the authored ones; they patrol while the frame is measured.
void BM_FrameOfHeaviestMission(benchmark::State& state) {
    Game g(4);
    g.LoadMission();
    for (int i = 0; i < 120; ++i) g.world->Frame(1.0f / 60);
    for (auto _ : state) g.world->Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOfHeaviestMission)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
