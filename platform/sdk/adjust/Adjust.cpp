/*
 * Records Adjust calls in the hub's logs and simulates the start. A successful InitSdk sets
 * initialized_, and both tracking methods test it: before that their data goes only into a call
 * entry marked as dropped, afterwards it becomes an analytics record. Tokens are registered with
 * the log as secrets before the call that carries them is logged.
 */
#include "sdk/adjust/Adjust.h"

#include "sdk/EventLog.h"
#include "sdk/Json.h"
#include "sdk/SdkException.h"
#include "sdk/SdkHub.h"

namespace sdk::adjust {

void Adjust::InitSdk(const AdjustConfig& config) {
    hub_.Log().AddSecret(config.appToken);
    hub_.LogCall("adjust", "InitSdk",
                 {{"appToken", PresentOrAbsent(config.appToken)},
                  {"environment", config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production"},
                  {"logLevel", static_cast<int>(config.logLevel)}});
    const StepPlan& step = hub_.GetProfile().adjust;
    // The call is already logged at this point, so a failed start still shows up. Both throws come
    // before any member changes, so a failed attempt leaves the log level and the initialized
    // state as they were.
    if (config.appToken.empty()) throw SdkException("Adjust.InitSdk: no app token is configured");
    if (step.outcome == Outcome::Failure)
        throw SdkException(step.error.empty() ? "Adjust.InitSdk: the SDK failed to start" : step.error);
    logLevel_ = config.logLevel;
    initialized_ = true;
}

void Adjust::SetLogLevel(AdjustLogLevel level) {
    logLevel_ = level;
    hub_.LogCall("adjust", "SetLogLevel", {{"level", static_cast<int>(level)}});
}

void Adjust::TrackEvent(const AdjustEvent& event) {
    hub_.Log().AddSecret(event.eventToken);
    Json params = {{"eventToken", PresentOrAbsent(event.eventToken)}};
    // Tests whether a revenue was set, not its size: a revenue of 0 is still recorded with its
    // currency, while a currency without a revenue is left out.
    if (event.revenue) {
        params["revenue"] = *event.revenue;
        params["currency"] = event.currency;
    }
    Json callbackParams = Json::object();
    // Parameters become object keys, so when a key is repeated the last value wins.
    for (const auto& [k, v] : event.callbackParameters) callbackParams[k] = v;
    if (!callbackParams.empty()) params["callbackParameters"] = callbackParams;
    if (!initialized_) {
        hub_.LogCall("adjust", "TrackEvent", {{"params", params}, {"dropped", "Adjust is not initialized"}});
        return;
    }
    hub_.LogCall("adjust", "TrackEvent");
    hub_.LogAnalytics("adjust", "event", std::move(params));
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    Json params = {{"source", adRevenue.source}};
    if (adRevenue.revenue) {
        params["revenue"] = *adRevenue.revenue;
        params["currency"] = adRevenue.currency;
    }
    // Empty texts are omitted, so a missing key in the record means the caller left that field
    // empty.
    if (!adRevenue.adRevenueNetwork.empty()) params["adRevenueNetwork"] = adRevenue.adRevenueNetwork;
    if (!adRevenue.adRevenueUnit.empty()) params["adRevenueUnit"] = adRevenue.adRevenueUnit;
    if (!adRevenue.adRevenuePlacement.empty()) params["adRevenuePlacement"] = adRevenue.adRevenuePlacement;
    if (adRevenue.adImpressionsCount) params["adImpressionsCount"] = *adRevenue.adImpressionsCount;
    if (!initialized_) {
        hub_.LogCall("adjust", "TrackAdRevenue", {{"params", params}, {"dropped", "Adjust is not initialized"}});
        return;
    }
    hub_.LogCall("adjust", "TrackAdRevenue", {{"source", adRevenue.source}});
    hub_.LogAnalytics("adjust", "ad_revenue", std::move(params));
}

}  // namespace sdk::adjust
