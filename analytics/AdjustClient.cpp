/*
 * Starts the Adjust SDK from the first client to awake and keeps that client in Instance. Awake
 * needs a running SDK hub; token and environment go into one config for InitSdk, and a start that
 * throws is logged.
 */
#include "analytics/AdjustClient.h"

#include <exception>

#include "analytics/AnalyticsSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "mediation/SdkService.h"
#include "sdk/adjust/Adjust.h"

engine::Ref<AdjustClient> AdjustClient::Instance;

void AdjustClient::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) {
        engine::Log::Error("Adjust: no SDK service, the client stays inactive");
        return;
    }
    // If Adjust already runs on this hub it is not started twice, and the settings file is not
    // read.
    if (hub->Adjust().IsInitialized()) return;
    sdk::adjust::AdjustConfig config;
    config.appToken = AnalyticsSettings::Load(SettingsFile).adjustAppToken;
    config.environment = Sandbox ? sdk::adjust::AdjustEnvironment::Sandbox : sdk::adjust::AdjustEnvironment::Production;
    try {
        hub->Adjust().InitSdk(config);
    } catch (const std::exception& e) {
        // The SDK's text names the cause, never the token.
        engine::Log::Error(std::string("Adjust: start failed: ") + e.what());
    }
}

void AdjustClient::OnDestroy() {
    // A duplicate destroyed by Awake must leave the kept client's reference in place.
    if (Instance.get() == this) Instance.reset();
}
