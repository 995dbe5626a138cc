// The sniper-mission peer workload (bench/peer/Workload.h) run and timed the way the Godot run
// times it: t_f at the start of frame f's game update, 300 warm-up frames, then 6,000 frames in
// 10 blocks; µs per frame is the median of the block means. Knobs are the Godot run's
// environment variables (SOLDIERS, FRAMES, WARMUP, BLOCKS, ALERT_FRAME, EXPLOSION_EVERY,
// RESPAWN_DELAY, SPAWN_SEED, SOLDIER_SEED), plus MOVING=1 (every alerted soldier's parts take
// a new pose every frame, as an animated soldier's do), LAYOUT (the CSV; by default bench/data's
// layout-N.csv for N = 160, 640 or 1,280 soldiers, layout.csv otherwise) and RESULT_JSON (file
// for the result).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Workload.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btScalar.h>

using namespace engine;

namespace {
// A steady clock never runs backwards, so differences between stamps are unaffected by changes to
// the system time.
int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// An unset or empty variable gives the fallback, while text that does not start with a number
// reads as 0, as atoi defines it.
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Finds the line that starts with the key and a colon, and lets atol skip the padding and stop at
// the unit. Gives -1 when the file or the key is missing, as on systems without /proc.
long ReadStatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Raw times collected during the run and evaluated only afterwards, so the loop does little beyond
// storing them. The vectors share the frame number as index.
struct Stamps {
    std::vector<int64_t> update, late, fixed;  // per frame; fixed: -1 when no step ran before it
    int64_t pendingFixed = -1;
    int fixedSteps = 0;
};

// First in the update order: stamps t_f and publishes the frame index.
class FrameStart : public Component {
public:
    peer::Workload* game = nullptr;
    Stamps* stamps = nullptr;
    void Update() override {
        stamps->update.push_back(NowUs());
        // Moves the pending step time into this frame's slot and resets it, so a frame without a
        // physics step records -1 and not an older time.
        stamps->fixed.push_back(stamps->pendingFixed);
        stamps->pendingFixed = -1;
        // frame starts at -1, so the first update publishes 0. With the defaults, finished turns
        // true at frame 6300, whose update only supplies the closing stamp of frame 6299.
        game->finished = ++game->frame >= game->config.warmup + game->config.frames;
    }
    // Runs before the physics step of the same fixed step: its start.
    void FixedUpdate() override {
        stamps->pendingFixed = NowUs();
        ++stamps->fixedSteps;
    }
    // After every Update: the end of the game logic.
    void LateUpdate() override { stamps->late.push_back(NowUs()); }
};

// Takes a copy because it sorts. An even count averages the middle two, so 10 blocks use the fifth
// and sixth values. The input must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Picks the nearest rank without interpolating and needs sorted, non-empty input. For 6000 values
// and q = 0.95, 0.95 * 5999 + 0.5 = 5699.55, which gives index 5699.
int64_t Percentile(const std::vector<int64_t>& sorted, double q) {
    auto i = static_cast<long>(std::floor(q * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(sorted.size()) - 1))];
}
}  // namespace

int main() {
    peer::Config cfg;
    cfg.soldiers = EnvInt("SOLDIERS", 40);
    cfg.frames = EnvInt("FRAMES", 6000);
    cfg.warmup = EnvInt("WARMUP", 300);
    cfg.blocks = EnvInt("BLOCKS", 10);
    cfg.alertFrame = EnvInt("ALERT_FRAME", 600);
    cfg.explosionEvery = EnvInt("EXPLOSION_EVERY", 120);
    cfg.respawnDelay = EnvInt("RESPAWN_DELAY", 60);
    cfg.spawnSeed = static_cast<uint64_t>(EnvInt("SPAWN_SEED", 2002));
    cfg.soldierSeed = static_cast<uint64_t>(EnvInt("SOLDIER_SEED", 3003));
    cfg.moving = EnvInt("MOVING", 0) != 0;
    const char* layoutEnv = std::getenv("LAYOUT");
    // The Godot side's generator wrote a layout per size; other sizes draw their extra spawns.
    bool ownLayout = cfg.soldiers == 160 || cfg.soldiers == 640 || cfg.soldiers == 1280;
    cfg.layoutFile = layoutEnv && *layoutEnv ? layoutEnv
                     : std::string(SNIPER_BENCH_DATA_DIR) +
                           (ownLayout ? "/layout-" + std::to_string(cfg.soldiers) + ".csv" : "/layout.csv");
    // Blocks must divide the frames evenly, or the last frames would fall outside every block.
    // explosionEvery is a divisor in the mission logic, so it must be at least 1.
    if (cfg.blocks < 1 || cfg.frames % cfg.blocks != 0 || cfg.explosionEvery < 1) {
        std::cerr << "FRAMES must be a multiple of BLOCKS\n";
        return 2;
    }
    peer::Layout layout;
    try {
        layout = peer::LoadLayout(cfg.layoutFile);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }

    Log::SetPrintLevel(LogLevel::Error);
    RegisterPhysicsTypes();
    World world{World::Config{}};
    // Build looks this service up to set gravity and the collision matrix, so it has to be added
    // first.
    world.AddService(std::make_unique<PhysicsWorld>());
    // Workload gets its own copy of the layout, which leaves this one intact for the box count in
    // the report.
    peer::Workload game(world, cfg, layout);
    Stamps stamps;
    // Created before Build adds the mission and the soldiers, because they read the frame number
    // this component publishes and must see the new value.
    auto* probe = world.CreateObject("FrameStart")->AddComponent<FrameStart>();
    probe->game = &game;
    probe->stamps = &stamps;
    game.Build();

    const int W = cfg.warmup, F = cfg.frames, end = W + F;
    int stepsAtWarmup = 0;
    // Runs end + 1 frames, numbered 0 to end, so that t[f + 1] exists for the last measured frame.
    while (game.frame < end) {
        world.Frame(1.0f / 60.0f);
        // Remembers the step count once frame W has run, so that warm-up steps can be subtracted
        // in the report.
        if (game.frame == W) stepsAtWarmup = stamps.fixedSteps;
    }

    const auto& t = stamps.update;
    std::vector<int64_t> durs;
    int64_t physTotal = 0, procTotal = 0;
    int physSteps = 0;
    for (int k = 0; k < F; ++k) {
        size_t f = static_cast<size_t>(W + k);
        durs.push_back(t[f + 1] - t[f]);
        // A physics step runs just before the update that follows it, so the step that falls
        // between t[f] and t[f + 1] is stored under f + 1. Its cost is the time from its start to
        // that update.
        if (stamps.fixed[f + 1] >= 0) {
            physTotal += t[f + 1] - stamps.fixed[f + 1];
            ++physSteps;
        }
        // Game logic runs from the start of the update to the late update of the same frame.
        procTotal += stamps.late[f] - t[f];
    }
    int64_t wallUs = t[static_cast<size_t>(end)] - t[static_cast<size_t>(W)];
    int bs = F / cfg.blocks;
    std::vector<double> blocks;
    // Neighbouring blocks share a stamp, so no time is lost between them. With the defaults a
    // block has 600 frames, and the first runs from t[300] to t[900].
    for (int b = 0; b < cfg.blocks; ++b)
        blocks.push_back(static_cast<double>(t[static_cast<size_t>(W + (b + 1) * bs)] - t[static_cast<size_t>(W + b * bs)]) / bs);
    // Percentile needs ascending order, and the last element then doubles as the maximum.
    std::vector<int64_t> sorted = durs;
    std::sort(sorted.begin(), sorted.end());

    const peer::Counters& c = game.counters;
    nlohmann::json counters = {{"walk_rays", c.walkRays},
                               {"walk_ray_misses", c.walkRayMisses},
                               {"rifle_rays", c.rifleRays},
                               {"rifle_hits", c.rifleHits},
                               {"bullets_spawned", c.bulletsSpawned},
                               {"bullets_arrived", c.bulletsArrived},
                               {"bullets_live_max", c.bulletsLiveMax},
                               {"explosions", c.explosions},
                               {"soldiers_ragdolled", c.ragdolled},
                               {"respawns", c.respawns},
                               {"ragdoll_bodies_live_max", c.ragdollBodiesLiveMax},
                               {"node_count_end", world.objects().size()}};
    double fr = F;
    // Both means divide by the measured frames only. The "other" share is what remains of the wall
    // time after physics and callbacks, so the three shares add up to the mean.
    nlohmann::json res = {{"frames", F},
                          {"warmup_frames", W},
                          {"wall_s", static_cast<double>(wallUs) / 1e6},
                          {"us_per_frame_median_of_blocks", Median(blocks)},
                          {"us_per_frame_mean", static_cast<double>(wallUs) / fr},
                          {"block_us_per_frame", blocks},
                          {"frame_us_p50", Percentile(sorted, 0.50)},
                          {"frame_us_p95", Percentile(sorted, 0.95)},
                          {"frame_us_p99", Percentile(sorted, 0.99)},
                          {"frame_us_max", sorted.back()},
                          {"physics_steps", physSteps},
                          {"physics_frames_engine", stamps.fixedSteps - stepsAtWarmup},
                          {"us_physics_step_per_frame", static_cast<double>(physTotal) / fr},
                          {"us_process_callbacks_per_frame", static_cast<double>(procTotal) / fr},
                          {"us_other_per_frame", static_cast<double>(wallUs - physTotal - procTotal) / fr},
                          {"peak_rss_kb", ReadStatusKb("VmHWM")},
                          {"rss_end_kb", ReadStatusKb("VmRSS")},
                          {"shapes", PhysicsWorld::Of(world)->shapeCount()},
                          {"counters", counters}};
    // Records the values actually used, after fallbacks, so a result can be reproduced. The ground
    // is not part of static_boxes.
    nlohmann::json config = {{"soldiers", cfg.soldiers},          {"static_boxes", layout.boxes.size()},
                             {"frames", cfg.frames},              {"warmup", cfg.warmup},
                             {"blocks", cfg.blocks},              {"alert_frame", cfg.alertFrame},
                             {"explosion_every", cfg.explosionEvery}, {"respawn_delay", cfg.respawnDelay},
                             {"spawn_seed", cfg.spawnSeed},       {"soldier_seed", cfg.soldierSeed},
                             {"moving", cfg.moving},
                             {"layout", cfg.layoutFile}};
    std::printf("BENCH engine: ours (Bullet %d)\n", BT_BULLET_VERSION);
    std::printf("BENCH config: %s\n", config.dump().c_str());
    std::printf("BENCH frames: %d (after %d warm-up frames)\n", F, W);
    std::printf("BENCH wall_s: %.3f\n", res["wall_s"].get<double>());
    std::printf("BENCH us_per_frame_median_of_%d_blocks: %.1f\n", cfg.blocks, Median(blocks));
    // The casts match %ld, since the type behind int64_t differs between platforms.
    std::printf("BENCH us_per_frame_mean: %.1f  p50: %ld  p95: %ld  p99: %ld  max: %ld\n", res["us_per_frame_mean"].get<double>(),
                static_cast<long>(Percentile(sorted, 0.5)), static_cast<long>(Percentile(sorted, 0.95)),
                static_cast<long>(Percentile(sorted, 0.99)), static_cast<long>(sorted.back()));
    std::printf("BENCH split_us_per_frame: physics_step %.1f  process_callbacks %.1f  other %.1f  (physics steps %d)\n",
                static_cast<double>(physTotal) / fr, static_cast<double>(procTotal) / fr,
                static_cast<double>(wallUs - physTotal - procTotal) / fr, physSteps);
    // Read again here, so it can be slightly higher than the peak already stored in res.
    std::printf("BENCH peak_rss_kb(VmHWM): %ld\n", ReadStatusKb("VmHWM"));
    std::printf("BENCH counters: %s\n", counters.dump().c_str());
    std::printf("BENCH json: %s\n", res.dump().c_str());
    // The file is written only when the variable is set and not empty, and it pairs the
    // configuration with the result.
    if (const char* out = std::getenv("RESULT_JSON"); out && *out) {
        std::ofstream f(out);
        f << nlohmann::json{{"config", config}, {"result", res}}.dump();
    }
    return 0;
}
