/*
 * Builds an SDK hub with an Android bridge on top, ticks the hub in the input phase and looks the
 * service up through the current world.
 */
#include "mediation/SdkService.h"

#include "android/Bridge.h"

// The class declares hub_ before bridge_, so the hub already exists when the bridge takes its
// reference.
SdkService::SdkService(sdk::Profile profile, const std::filesystem::path& dataDir, sdk::OverlayHost* overlays)
    : hub_(std::make_unique<sdk::SdkHub>(std::move(profile), dataDir, overlays)),
      bridge_(std::make_unique<android::Bridge>(*hub_)) {}

SdkService::~SdkService() {
    bridge_.reset();  // the bridge refers to the hub
    hub_.reset();
}

// Unscaled time keeps the hub's clock independent of the game's time scale.
void SdkService::OnInput(engine::World& world) { hub_->Tick(world.time().unscaledTime); }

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
