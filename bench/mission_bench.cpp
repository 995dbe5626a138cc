// Headless cost of the real game: loading the level scene (every environment of the campaign)
// with the controller, for each mission, and a frame of each mission while its enemies move.
// The missions are counted from the content, so the figures grow with the campaign; the heaviest
// mission is the largest BM_FrameOfMission row. BM_FrameUnderFire is the same frame with every
// soldier alerted and firing at the player, BM_BotDrive the autoplay bot's own work in a frame
// of a mission it plays (timed alone; the frames it drives are not counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

#include "AutoplayBot.h"
#include "enemies/AiScript.h"

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelHolder.h"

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

int g_authored = 0;
int g_reused = 0;

// Authored and reused missions, counted into g_authored and g_reused.
int CountMissions() {
    Game g(0);
    if (!g.world->LoadSceneNow("All_Evns")) return 0;
    LevelHolder* h = LevelHolder::instance.get();
    if (!h) return 0;
    g_authored = static_cast<int>(h->LevelEvnOns.size());
    g_reused = static_cast<int>(h->RandomLevelEvnOns.size());
    return g_authored + g_reused;
}

// Mission m (one-based over the authored, then the reused list) as a saved "Level".
int LevelFor(int mission) {
    if (mission <= g_authored || g_reused == 0) return mission - 1;
    // The first saved level past the authored list whose remainder picks reused mission r.
    const int r = mission - g_authored - 1;
    int level = g_authored;
    while (level % g_reused != r) ++level;
    return level;
}

void BM_LoadLevelWithController(benchmark::State& state) {
    Game g(0);
    for (auto _ : state) benchmark::DoNotOptimize(g.LoadMission());
}
BENCHMARK(BM_LoadLevelWithController)->Unit(benchmark::kMillisecond);

// The same load for each mission: its geometry is built and its navigation mesh baked.
void BM_LoadMission(benchmark::State& state) {
    Game g(LevelFor(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(g.LoadMission());
}

// A frame while the mission's soldiers patrol and its vehicles drive.
void BM_FrameOfMission(benchmark::State& state) {
    Game g(LevelFor(static_cast<int>(state.range(0))));
    g.LoadMission();
    for (int i = 0; i < 120; ++i) g.world->Frame(1.0f / 60);
    for (auto _ : state) g.world->Frame(1.0f / 60);
}

// 600 frames (10 s of game time) after every soldier was alerted: long enough for the shots,
// short enough that the player is still standing.
void BM_FrameUnderFire(benchmark::State& state) {
    Game g(LevelFor(static_cast<int>(state.range(0))));
    g.LoadMission();
    for (int i = 0; i < 120; ++i) g.world->Frame(1.0f / 60);
    for (AiScript* soldier : g.world->FindObjectsOfType<AiScript>()) soldier->aiAlerted = true;
    for (int i = 0; i < 60; ++i) g.world->Frame(1.0f / 60);
    for (auto _ : state) g.world->Frame(1.0f / 60);
}

void BM_BotDrive(benchmark::State& state) {
    Game g(LevelFor(static_cast<int>(state.range(0))));
    g.LoadMission();
    for (int i = 0; i < 120; ++i) g.world->Frame(1.0f / 60);
    autoplay::AutoplayBot bot(1);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bot.Drive(*g.world);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        g.world->Frame(1.0f / 60);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int missions = CountMissions();
    // Mission m: the m-th authored one, then R1, R2, ... of the reused list.
    for (int m = 1; m <= missions; ++m) {
        benchmark::RegisterBenchmark("BM_LoadMission", BM_LoadMission)->Arg(m)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FrameOfMission", BM_FrameOfMission)->Arg(m)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_FrameUnderFire", BM_FrameUnderFire)->Arg(m)->Iterations(600)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BotDrive", BM_BotDrive)
            ->Arg(m)
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
