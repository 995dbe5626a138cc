// Cost of combat feedback in the real game: a frame of the heaviest authored mission with every
// soldier alerted and firing, tracers in flight and a barrel going off now and then; and a chain
// of 20 barrels set off in one frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <vector>

#include "app/GameSetup.h"
#include "combat/Blast.h"
#include "combat/CombatPeers.h"
#include "combat/PlayerMovemet.h"
#include "combat/RifleBulletScript.h"
#include "enemies/AiScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "mission/GameSceneData_Script.h"

namespace {

struct Game {
    std::filesystem::path dir;
    std::unique_ptr<engine::World> world;
    explicit Game(int savedLevel) {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sniper-cbench-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        engine::Prefs::SetInt("Level", savedLevel);
        world->LoadSceneNow("All_Evns");
        for (int frames = 0; !GameSceneData_Script::instance && frames < 600; ++frames) world->Frame(1.0f / 60);
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(dir);
    }
};

// Mission 5: the most soldiers of the authored missions. The player cannot die, so the fire
// never stops; the barrels go off behind him, away from the soldiers, so none of them dies.
void BM_FrameOfHeaviestMissionUnderFire(benchmark::State& state) {
    Game g(4);
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    PlayerMovemet* player = c ? c->PlayerMovenet_Script.get() : nullptr;
    if (!player) {
        state.SkipWithError("no mission controller");
        return;
    }
    player->IsInvunerable = true;
    combat::peers::AlertLevelOnce();
    for (int i = 0; i < 120; ++i) g.world->Frame(1.0f / 60);
    std::vector<engine::Transform*> soldiers;
    for (AiScript* ai : g.world->FindObjectsOfType<AiScript>()) soldiers.push_back(ai->transform());
    const engine::Vec3 eye = player->transform()->position() + engine::Vec3(0, 1.6f, 0);
    int frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0 && !soldiers.empty()) {
            engine::Transform* s = soldiers[static_cast<size_t>(frame / 10) % soldiers.size()];
            engine::GameObject* t = g.world->InstantiateTemplate("SniperTracer", eye, engine::Quat{1, 0, 0, 0});
            if (auto* tracer = t ? t->GetComponent<RifleBulletScript>() : nullptr) {
                tracer->speed = 1000;
                tracer->target = s->position() + engine::Vec3(0, 3, 0);  // over his head: he lives on
            }
        }
        if (frame % 120 == 60) {
            engine::GameObject* barrel =
                g.world->InstantiateTemplate("ExplosiveBarrel", eye + engine::Vec3(0, -6, -25), engine::Quat{1, 0, 0, 0});
            engine::Physics::SyncTransforms();
            if (barrel) combat::ExplodeHazards(*barrel);
        }
        g.world->Frame(1.0f / 60);
        ++frame;
    }
}
BENCHMARK(BM_FrameOfHeaviestMissionUnderFire)->Unit(benchmark::kMicrosecond);

// Twenty barrels 2 m apart, each within its neighbours' radius: one shot sets off all of them
// within the frame, depth first.
void BM_ChainOfTwentyBarrels(benchmark::State& state) {
    Game g(0);
    std::vector<engine::GameObject*> barrels;
    for (auto _ : state) {
        state.PauseTiming();
        barrels.clear();
        for (int i = 0; i < 20; ++i)
            barrels.push_back(g.world->InstantiateTemplate("ExplosiveBarrel", {500.0f + 2.0f * i, 0, 500},
                                                           engine::Quat{1, 0, 0, 0}));
        engine::Physics::SyncTransforms();
        state.ResumeTiming();
        combat::ExplodeHazards(*barrels.front());
        state.PauseTiming();
        if (barrels.back()->tag() != "Untagged") state.SkipWithError("the chain stopped short");
        for (engine::GameObject* b : barrels) g.world->Destroy(b);
        g.world->Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChainOfTwentyBarrels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
