// Headless frame cost of a mission at its busiest: the boss helicopter, 6 armed cars, 4 boats
// and 30 soldiers, all shooting at the player, on the physics, navigation, animation and silent
// audio services of the game.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/CombatModule.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiScript.h"
#include "enemies/EnemiesModule.h"
#include "enemies/NpcBoat.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionModule.h"

namespace {

// Registration comes first, then the services, then the scene, because the scene's data names
// types from those tables and its components need the services. The caller owns the returned
// world.
std::unique_ptr<engine::World> BusyMission() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterInputTypes();
    RegisterMissionTypes();
    RegisterCombatTypes();
    RegisterEnemiesTypes();
    RegisterFrontendTypes();
    engine::World::Config c;
    c.contentDir = SNIPER_CONTENT_DIR;
    c.extraContentDirs = {SNIPER_FIXTURES_DIR};
    // A fixed seed keeps the world's random draws the same from run to run, so timings can be
    // compared.
    c.seed = 7;
    auto w = std::make_unique<engine::World>(c);
    w->AddService(std::make_unique<engine::InputService>());
    w->AddService(std::make_unique<engine::PhysicsWorld>());
    w->AddService(std::make_unique<engine::NavMeshService>());
    w->AddService(std::make_unique<engine::AnimationService>());
    w->AddService(engine::AudioService::CreateSilent());
    w->LoadSceneNow("bench_vehicles");
    w->Frame(1.0f / 60);
    // Find's result is dereferenced directly, so a scene with a gun or a boat must also hold an
    // object at Player/Model.
    for (AiBossHeli_Gun* gun : w->FindObjectsOfType<AiBossHeli_Gun>()) gun->player = w->Find("Player/Model")->transform();
    for (AiScript* ai : w->FindObjectsOfType<AiScript>()) ai->aiAlerted = true;
    for (NpcBoat* boat : w->FindObjectsOfType<NpcBoat>()) boat->player = w->Find("Player/Model")->transform();
    if (auto* c2 = GameSceneData_Script::instance.get()) {
        // With this flag already set, a later AlertLevelOnce returns at once, which is why the
        // soldiers' own flag is set by hand above.
        c2->AllEnemiesAlert = true;
        if (c2->mainMenu) c2->mainMenu->StartGame();
    }
    // Past the boats' hold and the first shots of everyone.
    for (int i = 0; i < 300; ++i) w->Frame(1.0f / 60);
    return w;
}

// The world is built before the timed loop, so loading and warm-up are not measured. Each
// iteration advances the same mission by a sixtieth of a second, so later samples start from the
// state earlier ones left.
void BM_FrameOfBusiestVehicleMission(benchmark::State& state) {
    auto w = BusyMission();
    for (auto _ : state) w->Frame(1.0f / 60);
}
// For scale, a frame at 60 per second lasts about 16,667 microseconds.
BENCHMARK(BM_FrameOfBusiestVehicleMission)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
