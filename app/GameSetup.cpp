#include "app/GameSetup.h"

#include "app/EngineSetup.h"
#include "app/Registration.h"
#include "engine/core/World.h"
#include "mediation/SdkService.h"
#include "mission/SavedProgress.h"
#include "sdk/Profile.h"

namespace app {

void SetUpGame(engine::World& world, const Options& options, sdk::OverlayHost* overlays) {
    world.store();  // open (or recover) the store before the first frame
    AddEngineServices(world, options);
    // The ad and analytics SDKs are stand-ins configured by a profile; headless, the hub's own
    // overlay recorder closes full-screen ads after the profile's duration.
    std::filesystem::path profile =
        options.sdkProfile.empty() ? options.contentDir / "sdk" / "default.json" : options.sdkProfile;
    world.AddService(std::make_unique<SdkService>(sdk::Profile::Load(profile), options.dataDir, overlays));
    SavedProgress::RunFirstLaunchAndCounters();
}

std::unique_ptr<engine::World> CreateGame(const Options& options, sdk::OverlayHost* overlays) {
    RegisterAllTypes();
    engine::World::Config config;
    config.contentDir = options.contentDir;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    auto world = std::make_unique<engine::World>(config);
    SetUpGame(*world, options, overlays);
    return world;
}

}  // namespace app
