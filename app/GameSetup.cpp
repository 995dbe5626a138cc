#include "app/GameSetup.h"

#include <fmt/format.h>

#include "app/EngineSetup.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "mediation/SdkService.h"
#include "mission/SavedProgress.h"
#include "sdk/OverlayHost.h"
#include "sdk/Profile.h"

namespace app {
namespace {

// What the store has to tell the player (a damaged file recovered, saves failing and why, saves
// working again) goes on screen as a toast, each message once.
class StoreMessages : public engine::Service {
public:
    static constexpr double kSeconds = 6.0;  // long enough to read two lines
    void OnEndFrame(engine::World& world) override {
        for (std::string& text : world.store().TakePlayerMessages()) {
            engine::Log::Warning("Saved progress: told the player: " + text);
            if (sdk::SdkHub* hub = SdkService::CurrentHub()) hub->Overlays().ShowToast(text, kSeconds);
        }
    }
};

// Keys recovered from a damaged store are the player's progress even when the damaged row was a
// first-run marker: without it the first-launch and shop set-up would overwrite the level, the
// cash and the owned skins.
void KeepRecoveredProgress(engine::ProgressStore& store) {
    if (store.RecoveredKeys() == 0) return;
    struct Marker {
        const char* key;
        int missing, value;
        const char* evidence;  // a key only an initialised store holds
    };
    for (const Marker& m : {Marker{"Init", 0, 1, nullptr}, Marker{"$ValueSet", -1, 1, "$SniperIndexVal_0"}}) {
        if (store.GetInt(m.key, m.missing) != m.missing) continue;
        if (m.evidence && store.GetInt(m.evidence, -1) == -1) continue;
        engine::Log::Warning(fmt::format("Saved progress: \"{}\" was not recovered; set to {} so the recovered "
                                         "progress is kept",
                                         m.key, m.value));
        store.SetInt(m.key, m.value);
    }
}

}  // namespace

void SetUpGame(engine::World& world, const Options& options, sdk::OverlayHost* overlays) {
    KeepRecoveredProgress(world.store());  // open (or recover) the store before the first frame
    AddEngineServices(world, options);
    // The ad and analytics SDKs are stand-ins configured by a profile; headless, the hub's own
    // overlay recorder closes full-screen ads after the profile's duration.
    std::filesystem::path profile =
        options.sdkProfile.empty() ? options.contentDir / "sdk" / "default.json" : options.sdkProfile;
    world.AddService(std::make_unique<SdkService>(sdk::Profile::Load(profile), options.dataDir, overlays));
    world.AddService(std::make_unique<StoreMessages>());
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
