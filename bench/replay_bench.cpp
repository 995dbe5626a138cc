// What recording costs a headless frame, and how fast a replay plays against the bot it
// replaces: one iteration is one frame of a quick-bot game. Recording should stay within 2 % of BM_BotFrame; BM_ReplayFrame should
// be no slower than it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AutoplayBot.h"
#include "app/GameSetup.h"
#include "app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;

struct Game {
    fs::path dir;
    std::unique_ptr<engine::World> world;
    Game() {
        static int n = 0;
        dir = fs::temp_directory_path() / ("sniper-rbench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        world->LoadSceneNow("Splash");
    }
    ~Game() {
        world.reset();
        fs::remove_all(dir);
    }
};

// Every row plays the same frames: the first kStretch of a quick-bot game (the splash, the
// menu and the first missions).
constexpr int kStretch = 6000;

void BM_BotFrame(benchmark::State& state) {
    Game g;
    autoplay::AutoplayBot bot(45, autoplay::BotPace::Quick());
    for (auto _ : state) {
        bot.Drive(*g.world);
        g.world->Frame(kDt);
    }
}
BENCHMARK(BM_BotFrame)->Unit(benchmark::kMicrosecond)->Iterations(kStretch);

void BM_BotFrameRecorded(benchmark::State& state) {
    Game g;
    autoplay::AutoplayBot bot(45, autoplay::BotPace::Quick());
    app::ReplayRecorder recorder;
    recorder.Open(*g.world, g.dir / "bench.replay", app::ReplayHeader{}, nullptr);
    for (auto _ : state) {
        bot.Drive(*g.world);
        recorder.Frame(*g.world, kDt);
    }
    recorder.Detach();
}
BENCHMARK(BM_BotFrameRecorded)->Unit(benchmark::kMicrosecond)->Iterations(kStretch);

void BM_ReplayFrame(benchmark::State& state) {
    fs::path file;
    {
        Game g;
        autoplay::AutoplayBot bot(45, autoplay::BotPace::Quick());
        app::ReplayRecorder recorder;
        recorder.Open(*g.world, {}, app::ReplayHeader{}, nullptr);
        for (int i = 0; i < kStretch; ++i) {
            bot.Drive(*g.world);
            recorder.Frame(*g.world, kDt);
        }
        recorder.Detach();
        file = fs::temp_directory_path() / ("sniper-rbench-" + std::to_string(::getpid()) + ".replay");
        recorder.SaveCopy(file);
    }
    Game g;
    app::ReplayPlayer player = app::ReplayPlayer::Load(file);
    fs::remove(file);
    for (auto _ : state) {
        g.world->Frame(player.ApplyNext(*g.world, nullptr));
        player.AfterFrame(*g.world);
    }
    if (player.diverged()) state.SkipWithError(player.divergence().c_str());
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(kStretch);

}  // namespace

BENCHMARK_MAIN();
