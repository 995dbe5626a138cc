/*
 * Feeds the SDK hub its clock and holds the game while a full-screen ad is up. OnInput ticks the
 * hub on ordinary frames; OnHeldFrame ticks it on held ones, adds the held time to the clock and
 * takes down an ad that passes the limit.
 */
#include "mediation/SdkService.h"

#include "android/Bridge.h"
#include "engine/core/Log.h"
#include "mediation/SDKManager.h"
#include "sdk/OverlayHost.h"

SdkService::SdkService(sdk::Profile profile, const std::filesystem::path& dataDir, sdk::OverlayHost* overlays)
    : hub_(std::make_unique<sdk::SdkHub>(std::move(profile), dataDir, overlays)),
      bridge_(std::make_unique<android::Bridge>(*hub_)) {}

SdkService::~SdkService() {
    bridge_.reset();  // the bridge refers to the hub
    hub_.reset();
}

void SdkService::OnInput(engine::World& world) {
    if (!hub_->FullscreenBusy()) {
        // Once the hub is free the hold state is cleared, so the next ad gets its own full limit.
        holdStart_ = -1;
        gaveUp_ = false;
    }
    hub_->Tick(Clock(world));
}

bool SdkService::HoldsGame(const engine::World&) const { return hub_->FullscreenBusy() && !gaveUp_; }

void SdkService::OnHeldFrame(engine::World& world, float unscaledDt) {
    // Added before the clock is read, so this tick already includes the current frame.
    heldSeconds_ += unscaledDt;
    const double now = Clock(world);
    if (holdStart_ < 0) holdStart_ = now;
    hub_->Tick(now);
    if (!hub_->FullscreenBusy()) return;  // closed: the game goes on next frame
    SDKManager* manager = SDKManager::Instance.get();
    const double limit = manager ? manager->AdDisplayTimeOut : 300.0;
    if (now - holdStart_ < limit) return;
    engine::Log::Warning("Ads: a full-screen ad has been on screen for " + std::to_string(static_cast<int>(limit)) +
                         " s without closing; taking it off the screen");
    if (!hub_->Overlays().DismissFullscreen() || hub_->FullscreenBusy()) {
        engine::Log::Error("Ads: the full-screen ad could not be taken off the screen; the game goes on under it");
        // From here HoldsGame answers false although the hub is still busy, until OnInput finds it
        // free.
        gaveUp_ = true;
    }
}

SdkService* SdkService::Current() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::current().GetService<SdkService>();
}

sdk::SdkHub* SdkService::CurrentHub() {
    SdkService* s = Current();
    return s ? &s->Hub() : nullptr;
}

android::Bridge* SdkService::CurrentBridge() {
    SdkService* s = Current();
    return s ? &s->Bridge() : nullptr;
}
