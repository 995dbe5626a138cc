/*
 * Lets events through to the analytics log only after Activate has accepted the key and the
 * profile's start outcome.
 */
#include "sdk/appmetrica/AppMetrica.h"

#include "sdk/EventLog.h"
#include "sdk/SdkException.h"
#include "sdk/SdkHub.h"

namespace sdk::appmetrica {

void AppMetrica::Activate(const AppMetricaConfig& config) {
    // Registered before anything is logged, so the log knows the secret from the first entry on.
    hub_.Log().AddSecret(config.apiKey);
    hub_.LogCall("appmetrica", "Activate", {{"apiKey", PresentOrAbsent(config.apiKey)}, {"logs", config.logs}});
    const StepPlan& step = hub_.GetProfile().appMetrica;
    if (config.apiKey.empty()) throw SdkException("AppMetrica.Activate: no API key is configured");
    // Only Failure stops activation; any other outcome, Never included, activates at once.
    if (step.outcome == Outcome::Failure)
        throw SdkException(step.error.empty() ? "AppMetrica.Activate: the SDK failed to start" : step.error);
    activated_ = true;
}

void AppMetrica::ReportEvent(const std::string& name, const Json& params) {
    // Anything but an object is replaced by an empty one, so an array such as [1, 2] reports the
    // event without parameters.
    Json p = params.is_object() ? params : Json::object();
    if (!activated_) {
        hub_.LogCall("appmetrica", "ReportEvent", {{"name", name}, {"params", p}, {"dropped", "AppMetrica is not activated"}});
        return;
    }
    hub_.LogCall("appmetrica", "ReportEvent", {{"name", name}});
    hub_.LogAnalytics("appmetrica", name, std::move(p));
}

void AppMetrica::SendEventsBuffer() { hub_.LogCall("appmetrica", "SendEventsBuffer", {{"activated", activated_}}); }

}  // namespace sdk::appmetrica
