/*
 * Activates AppMetrica for the first client to awake and passes on flush requests. Instance is set
 * before activation is tried, so it also stands for a client whose activation failed, and the
 * analytics sender still reports then.
 */
#include "analytics/AppMetricaClient.h"

#include <exception>

#include "analytics/AnalyticsSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "mediation/SdkService.h"
#include "sdk/appmetrica/AppMetrica.h"

engine::Ref<AppMetricaClient> AppMetricaClient::Instance;

void AppMetricaClient::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) {
        engine::Log::Error("AppMetrica: no SDK service, the client stays inactive");
        return;
    }
    // If AppMetrica is already active on this hub, this client's settings file and Logs value go
    // unused.
    if (hub->AppMetrica().IsActivated()) return;
    try {
        hub->AppMetrica().Activate({AnalyticsSettings::Load(SettingsFile).appMetricaApiKey, Logs});
    } catch (const std::exception& e) {
        // The SDK's text names the cause, never the key.
        engine::Log::Error(std::string("AppMetrica: activation failed: ") + e.what());
    }
}

void AppMetricaClient::SendEventsBuffer() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) return;
    // Flushes also happen during teardown, where an exception must not escape into OnDestroy.
    try {
        hub->AppMetrica().SendEventsBuffer();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("AppMetrica: sending the buffer failed: ") + e.what());
    }
}
