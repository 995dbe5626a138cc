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
    // A full-screen ad on screen holds the game, as a phone pauses the app under it; the SDKs
    // keep their own clock meanwhile. An ad that stays past the SDK manager's AdDisplayTimeOut
    // is taken off the screen.
    bool HoldsGame(const engine::World& world) const override;
    void OnHeldFrame(engine::World& world, float unscaledDt) override;
    // The SDKs' clock: the world's real clock plus the time the game was held.
    double Clock(const engine::World& world) const { return world.time().unscaledTime + heldSeconds_; }

    // Of the current world; null when it has none.
    static SdkService* Current();
    static sdk::SdkHub* CurrentHub();
    static android::Bridge* CurrentBridge();

private:
    double heldSeconds_ = 0;
    double holdStart_ = -1;  // SDK clock when the current hold began; < 0: not holding
    bool gaveUp_ = false;    // the ad could not be taken off: the game goes on under it
    std::unique_ptr<sdk::SdkHub> hub_;
    std::unique_ptr<android::Bridge> bridge_;
};
