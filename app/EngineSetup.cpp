/*
 * Builds the engine services of a run and hands each one to the World, which takes ownership
 * through a unique_ptr. The screen size is set before the first service, the services then follow
 * in a fixed order, and the headless option swaps the URL opener and picks the silent audio
 * service.
 */
#include "app/EngineSetup.h"

#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/device/DeviceService.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIService.h"

namespace app {

void AddEngineServices(engine::World& world, const Options& options) {
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);  // camera aiming reads it
    world.AddService(std::make_unique<engine::InputService>());
    world.AddService(std::make_unique<engine::UIService>(options.windowWidth, options.windowHeight));
    // AddService returns a plain pointer into what the World now owns, which is how the opener is
    // replaced after the move.
    auto* device = world.AddService(std::make_unique<engine::DeviceService>(world));
    if (options.headless) device->SetUrlOpener([](const std::string&) {});  // recorded, never opened
    world.AddService(std::make_unique<engine::PhysicsWorld>());
    world.AddService(std::make_unique<engine::NavMeshService>());
    world.AddService(std::make_unique<engine::AnimationService>());
    auto* audio =
        world.AddService(options.headless ? engine::AudioService::CreateSilent() : engine::AudioService::CreateDevice());
    // Headless runs keep what would have been heard, for the bot's and the tests' readers.
    if (engine::SilentAudioBackend* rec = audio->recorder(); rec && options.headless && !options.dataDir.empty())
        rec->SetEventLog(options.dataDir / "sound-events.jsonl");
}

}  // namespace app
