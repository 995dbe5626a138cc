#pragma once
// Owns the SDK stand-ins (and the Android bridge on them) for one World and drives their clock:
// every frame's input phase delivers the SDK callbacks that are due, on the main thread.
// Game code reaches the hub through SdkService::CurrentHub(); null while no service is added.
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "sdk/Profile.h"
#include "sdk/SdkHub.h"

namespace android {
class Bridge;
}

class SdkService : public engine::Service {
public:
    // An empty dataDir keeps the SDK logs in memory; with no overlay host the hub records headless.
    SdkService(sdk::Profile profile, const std::filesystem::path& dataDir, sdk::OverlayHost* overlays = nullptr);
    ~SdkService() override;

    sdk::SdkHub& Hub() { return *hub_; }
    android::Bridge& Bridge() { return *bridge_; }

    void OnInput(engine::World& world) override;

    // Of the current world; null when it has none.
    static SdkService* Current();
    static sdk::SdkHub* CurrentHub();
    static android::Bridge* CurrentBridge();

private:
    std::unique_ptr<sdk::SdkHub> hub_;
    std::unique_ptr<android::Bridge> bridge_;
};
