/*
 * Turns progression, ad, error, design and business reports into analytics entries. They are built
 * as JSON and passed to Send, which drops them until Initialize has succeeded; the max revenue
 * handlers take the same path. Initialize needs both keys, so SetGameKeys comes first. It also
 * posts the callback that makes the profile's remote configs readable.
 */
#include "sdk/ga/GameAnalytics.h"

#include "sdk/EventLog.h"
#include "sdk/SdkException.h"
#include "sdk/SdkHub.h"
#include "sdk/max/MaxSdk.h"

namespace sdk::ga {

void GameAnalytics::SetGameKeys(const std::string& gameKey, const std::string& secretKey) {
    gameKey_ = gameKey;
    secretKey_ = secretKey;
    // Both keys are registered as secrets before the call is logged, and the entry itself tells
    // only whether each is present.
    hub_.Log().AddSecret(gameKey);
    hub_.Log().AddSecret(secretKey);
    hub_.LogCall("gameanalytics", "SetGameKeys", {{"gameKey", PresentOrAbsent(gameKey)}, {"secretKey", PresentOrAbsent(secretKey)}});
}

void GameAnalytics::Initialize() {
    const auto& plan = hub_.GetProfile().gameAnalytics;
    hub_.LogCall("gameanalytics", "Initialize");
    if (gameKey_.empty() || secretKey_.empty())
        throw SdkException("GameAnalytics.Initialize: no game key or secret key is configured");
    if (plan.startup.outcome == Outcome::Failure)
        throw SdkException(plan.startup.error.empty() ? "GameAnalytics.Initialize: the SDK failed to start" : plan.startup.error);
    // A repeated call ends here, so the remote config callback is posted once. The key and failure
    // checks above still apply to it.
    if (initialized_) return;
    initialized_ = true;
    // Without a value the configs never become ready, and lookups keep returning the caller's
    // default.
    if (!plan.remoteConfigsReadyAfter) return;
    hub_.PostCallback(*plan.remoteConfigsReadyAfter, "gameanalytics", "OnRemoteConfigsUpdatedEvent", Json::object(), [this] {
        // Set before the event is raised so that its handlers can already read the configs.
        remoteConfigsReady_ = true;
        OnRemoteConfigsUpdatedEvent.Invoke();
    });
}

void GameAnalytics::SubscribeMaxImpressions() {
    hub_.LogCall("gameanalytics", "SubscribeMaxImpressions");
    // Each += adds another handler, so subscribing twice would report every paid impression twice.
    if (maxSubscribed_) return;
    maxSubscribed_ = true;
    // Makes one handler per format. It keeps only the pointer to the text, so pass string
    // literals, which last as long as the program.
    auto report = [this](const char* format) {
        return [this, format](const std::string& adUnitId, const max::AdInfo& info) {
            Send("impression", {{"adNetwork", "max"},
                                {"format", format},
                                {"adUnitId", adUnitId},
                                {"networkName", info.networkName},
                                {"revenue", info.revenue}});
        };
    };
    auto& maxSdk = hub_.Max();
    maxSdk.Interstitial.OnAdRevenuePaidEvent += report("INTER");
    maxSdk.Rewarded.OnAdRevenuePaidEvent += report("REWARDED");
    maxSdk.Banner.OnAdRevenuePaidEvent += report("BANNER");
    maxSdk.MRec.OnAdRevenuePaidEvent += report("MREC");
}

void GameAnalytics::SetInfoLogBuild(bool on) {
    infoLogBuild_ = on;
    hub_.LogCall("gameanalytics", "SetInfoLogBuild", {{"on", on}});
}

void GameAnalytics::SetInfoLogEditor(bool on) {
    infoLogEditor_ = on;
    hub_.LogCall("gameanalytics", "SetInfoLogEditor", {{"on", on}});
}

void GameAnalytics::SetVerboseLogBuild(bool on) {
    verboseLogBuild_ = on;
    hub_.LogCall("gameanalytics", "SetVerboseLogBuild", {{"on", on}});
}

// Events sent too early are not kept for later: they are logged as a dropped call, such as "New ad
// event", with their parameters.
void GameAnalytics::Send(const char* kind, Json params) {
    if (!initialized_) {
        hub_.LogCall("gameanalytics", std::string("New ") + kind + " event",
                     {{"dropped", "GameAnalytics is not initialized"}, {"params", params}});
        return;
    }
    hub_.LogAnalytics("gameanalytics", kind, std::move(params));
}

// Empty second and third levels are left out, while the first is written even when empty. Start
// with "world1", "level3" and "" gives status, progression01 and progression02.
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, const std::string& progression03) {
    Json params = {{"status", Name(status)}, {"progression01", progression01}};
    if (!progression02.empty()) params["progression02"] = progression02;
    if (!progression03.empty()) params["progression03"] = progression03;
    Send("progression", std::move(params));
}

void GameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& adSdkName, const std::string& adPlacement) {
    Send("ad", {{"action", Name(action)}, {"adType", Name(type)}, {"adSdkName", adSdkName}, {"adPlacement", adPlacement}});
}

void GameAnalytics::NewErrorEvent(GAErrorSeverity severity, const std::string& message) {
    Send("error", {{"severity", Name(severity)}, {"message", message}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventName) { Send("design", {{"eventId", eventName}}); }

void GameAnalytics::NewDesignEvent(const std::string& eventName, const Json& customFields) {
    Send("design", {{"eventId", eventName}, {"fields", customFields}});
}

// A value of 0 is still written, so it differs from the overload without a value, which has no
// such key.
void GameAnalytics::NewDesignEvent(const std::string& eventName, float value) {
    Send("design", {{"eventId", eventName}, {"value", value}});
}

// The amount is logged as passed, with no conversion for the currency.
void GameAnalytics::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType) {
    Send("business",
         {{"currency", currency}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}, {"cartType", cartType}});
}

// Raises the event without setting remoteConfigsReady_, so a handler may still read defaults if
// the posted callback has not run.
void GameAnalytics::RemoteConfigsUpdated() {
    hub_.LogCall("gameanalytics", "RemoteConfigsUpdated");
    OnRemoteConfigsUpdatedEvent.Invoke();
}

std::string GameAnalytics::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const {
    std::string value = defaultValue;
    // Tells a configured value from the fallback in the log: if the default is "1" and the config
    // also holds "1", only found shows the difference.
    bool found = false;
    if (remoteConfigsReady_) {
        // The first entry with a matching key wins.
        for (const auto& [k, v] : hub_.GetProfile().gameAnalytics.remoteConfigs) {
            if (k == key) {
                value = v;
                found = true;
                break;
            }
        }
    }
    hub_.LogCall("gameanalytics", "GetRemoteConfigsValueAsString",
                 {{"key", key}, {"default", defaultValue}, {"found", found}, {"value", value}});
    return value;
}

}  // namespace sdk::ga
