/*
 * Sends game events to AppMetrica through SendEvent, and to GameAnalytics and Adjust through
 * Guard. Outside callers arrive by the sink of InstallHooks, whose functions look up Instance on
 * each call. SendLevelStart opens a level and SendLevelEnd closes it; the flag, number and timer
 * of that level carry the state between the two, and Update counts the time. Destruction first
 * closes an open level, then takes the hooks down.
 */
#include "analytics/AnalyticsManager.h"

#include <exception>
#include <utility>

#include "analytics/AppMetricaClient.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "mediation/Print.h"
#include "mediation/SdkService.h"
#include "sdk/AppLifecycle.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/appmetrica/AppMetrica.h"
#include "sdk/ga/GameAnalytics.h"

engine::Ref<AnalyticsManager> AnalyticsManager::Instance;
bool AnalyticsManager::LevelStartEventIsSent = false;

namespace {

using sdk::ga::GAAdAction;
using sdk::ga::GAAdType;

// Runs one call into an outside SDK; a failure is logged and the game goes on.
template <class Fn>
void Guard(const char* label, Fn&& fn) {
    // Without a hub, fn does not run and nothing is logged. Catching here keeps one SDK's failure
    // from stopping the steps after it: SendLevelEnd, for instance, still resets the level when
    // GameAnalytics throws.
    try {
        if (sdk::SdkHub* hub = SdkService::CurrentHub()) fn(*hub);
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, label, e.what()});
    }
}

// GameAnalytics gets "max" where NetworkKey gives AppMetrica "mediation"; a type other than
// Mediation reads "admob" in both.
const char* NetworkName(AdsType type) { return type == AdsType::Mediation ? "max" : "admob"; }
const char* CallText(AdsCall call) { return call == AdsCall::Impression ? "Impression" : "Call"; }
// The AppMetrica key of the one ad-event parameter.
const char* NetworkKey(AdsType type) { return type == AdsType::Mediation ? "mediation" : "admob"; }

}  // namespace

void AnalyticsManager::Start() {
    if (Instance && Instance.get() != this) {
        // A duplicate: leaves the open level of the kept instance alone.
        engine::Destroy(gameObject());
        // kept_ is still false here, so the duplicate's OnDestroy returns at once and neither
        // closes the level nor removes the hooks.
        return;
    }
    // The flag is static and outlasts an instance, so a newly kept one starts with no open level.
    LevelStartEventIsSent = false;
    Instance = this;
    kept_ = true;
    InstallHooks();
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) {
        engine::Ref<AnalyticsManager> self(this);
        // Holds a Ref instead of this, so a pause that arrives after the component is gone finds
        // null and does nothing.
        pauseSubscription_ = hub->App().OnApplicationPause.Subscribe([self](bool paused) {
            if (AnalyticsManager* m = self.get()) m->OnApplicationPause(paused);
        });
        subscribedHub_ = hub;
        // Takes over a pause that began before the subscription, so that Update does not count it.
        appPaused_ = hub->App().IsPaused();
    }
}

void AnalyticsManager::Update() {
    // Scaled time: stands still at time scale 0, runs slower in slow motion.
    if (StartTimer && !appPaused_) timer += engine::Time::deltaTime();
}

void AnalyticsManager::OnDestroy() {
    if (!kept_) return;
    // Must run while AppMetrica can still be reached through the hub, and before kept_ and
    // Instance are cleared.
    OnApplicationQuit();
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (hub && hub == subscribedHub_) hub->App().OnApplicationPause.Unsubscribe(pauseSubscription_);
    subscribedHub_ = nullptr;
    analytics_hooks::Uninstall();
    if (Instance.get() == this) Instance.reset();
    kept_ = false;
}

void AnalyticsManager::InstallHooks() {
    // These functions do not capture this: each reads Instance when called, so a call after the
    // manager is gone does nothing. SendNativeAdsEvent has no entry here.
    analytics_hooks::Sink s;
    s.Exists = [] { return static_cast<bool>(Instance); };
    s.SendLevelStart = [](int levelno, const std::string& type) {
        if (auto* m = Instance.get()) m->SendLevelStart(levelno, type);
    };
    s.SendLevelEnd = [](MissionOverValue value, const std::string& type) {
        if (auto* m = Instance.get()) m->SendLevelEnd(value, type);
    };
    s.SendRewardedVideoEvent = [](const std::string& source, const std::string& type) {
        if (auto* m = Instance.get()) m->SendRewardedVideoEvent(source, type);
    };
    s.SendShopEvent = [](const std::string& events) {
        if (auto* m = Instance.get()) m->SendShopEvent(events);
    };
    s.SendAdsEvent = [](AdsType type, AdsCall call) {
        if (auto* m = Instance.get()) m->SendAdsEvent(type, call);
    };
    s.SendErrorsEvent = [](const std::string& error) {
        if (auto* m = Instance.get()) m->SendErrorsEvent(error);
    };
    s.SendConfigurationsSettingsEvent = [](const analytics_hooks::ConfigurationList& data) {
        if (auto* m = Instance.get()) m->SendConfigurationsSettingsEvent(data);
    };
    s.PaidEventAdmob = [](const sdk::admob::AdValue& value, AdFormat format) {
        if (auto* m = Instance.get()) m->PaidEventAdmob(value, format);
    };
    s.PaidEventMediation = [](const sdk::max::AdInfo& info, AdFormat format) {
        if (auto* m = Instance.get()) m->PaidEventMediation(info, format);
    };
    s.GameStartEvent = [] {
        if (auto* m = Instance.get()) m->GameStartEvent();
    };
    analytics_hooks::Install(std::move(s));
}

// Text values are written bare, others as JSON: level 3 of type normal gives "level :- 3" and
// "level_type :- normal", where dump would put quotes around normal.
std::string AnalyticsManager::ParameterLines(const sdk::Json& params) {
    std::string lines;
    for (const auto& [key, value] : params.items())
        lines += key + " :- " + (value.is_string() ? value.get<std::string>() : value.dump()) + "\n";
    return lines;
}

void AnalyticsManager::SendEvent(const std::string& name, const sdk::Json& params) {
    // Gates AppMetrica alone; the GameAnalytics and Adjust calls do not depend on this client.
    if (!AppMetricaClient::Instance) return;
    Guard("AppMetrica.ReportEvent", [&](sdk::SdkHub& hub) { hub.AppMetrica().ReportEvent(name, params); });
}

void AnalyticsManager::SendLevelStart(int levelno, const std::string& LevelType) {
    // A second start while a level is open is dropped, so the open level keeps its number and
    // time.
    if (LevelStartEventIsSent) return;
    StartTimer = true;
    // SendLevelEnd gets no level number; it reports the one stored here.
    currentLevel = levelno;
    const sdk::Json params = {{"level", levelno}, {"level_type", LevelType}};
    SendEvent("level_start", params);
    const std::string progression = "Start_Level_" + std::to_string(levelno) + "_" + LevelType;
    Guard("GameAnalytics.NewProgressionEvent", [&](sdk::SdkHub& hub) {
        hub.GameAnalytics().NewProgressionEvent(sdk::ga::GAProgressionStatus::Start, progression);
    });
    // Set even if no SDK took the event, so that the matching end still runs and resets the level.
    LevelStartEventIsSent = true;
    Print::Message({Print::AnalyticsCall, "Level_Started", ParameterLines(params)});
}

void AnalyticsManager::SendLevelEnd(MissionOverValue value, const std::string& LevelType) {
    // Starts and ends alternate: an end without an open level is ignored, for example a second one
    // for the same level.
    if (!LevelStartEventIsSent) return;
    StartTimer = false;
    // Built before the reset below, which clears currentLevel and timer. The cast drops fractions:
    // 42.9 seconds are reported as 42.
    const sdk::Json params = {{"level", currentLevel},
                              {"result", Name(value)},
                              {"time", static_cast<int>(timer)},
                              {"level_type", LevelType}};
    SendEvent("level_finish", params);
    const std::string suffix = std::to_string(currentLevel) + "_" + LevelType;
    // Other results, such as leave, give GameAnalytics no progression event.
    if (value == MissionOverValue::Win || value == MissionOverValue::lose) {
        const bool win = value == MissionOverValue::Win;
        Guard("GameAnalytics.NewProgressionEvent", [&](sdk::SdkHub& hub) {
            hub.GameAnalytics().NewProgressionEvent(
                win ? sdk::ga::GAProgressionStatus::Complete : sdk::ga::GAProgressionStatus::Fail,
                (win ? "Win_Level_" : "Lose_Level_") + suffix);
        });
    }
    // The timer is zeroed here and not in SendLevelStart, so the next level counts from 0.
    LevelStartEventIsSent = false;
    currentLevel = 0;
    timer = 0;
    Print::Message({Print::AnalyticsCall, "Level_Finished", ParameterLines(params)});
}

void AnalyticsManager::SendRewardedVideoEvent(const std::string& adsounrce, const std::string& type) {
    SendEvent("rewarded_video", {{"videotype", type}});
    Guard("GameAnalytics.NewAdEvent", [&](sdk::SdkHub& hub) {
        hub.GameAnalytics().NewAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, adsounrce, type);
    });
}

void AnalyticsManager::SendShopEvent(const std::string& events) {
    SendEvent("ShopEvents", {{"Shop", events}});
    engine::Log::Info("ShopEvent: " + events);
}

void AnalyticsManager::SendAdsEvent(AdsType adsType, AdsCall adsCall) {
    SendEvent("ads_intersitial", {{NetworkKey(adsType), CallText(adsCall)}});
    // AppMetrica got both kinds of call above; GameAnalytics hears of impressions only.
    if (adsCall != AdsCall::Impression) return;
    Guard("GameAnalytics.NewAdEvent", [&](sdk::SdkHub& hub) {
        hub.GameAnalytics().NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, NetworkName(adsType), "intersitial");
    });
}

void AnalyticsManager::SendNativeAdsEvent(AdsType adsType, AdsCall adsCall) {
    SendEvent("ads_nativeads", {{NetworkKey(adsType), CallText(adsCall)}});
    if (adsCall != AdsCall::Impression) return;
    Guard("GameAnalytics.NewAdEvent", [&](sdk::SdkHub& hub) {
        hub.GameAnalytics().NewAdEvent(GAAdAction::Show, GAAdType::Undefined, NetworkName(adsType), "nativeads");
    });
}

void AnalyticsManager::SendErrorsEvent(const std::string& error) {
    SendEvent("all_try_catch_erros", {{"errors", error}});
    Guard("GameAnalytics.NewErrorEvent", [&](sdk::SdkHub& hub) {
        hub.GameAnalytics().NewErrorEvent(sdk::ga::GAErrorSeverity::Critical, "all_try_catch_erros" + error);
    });
    Print::Message({Print::AnalyticsCall, "All Try Catch Errors", "Mediation_Plugin_Error" + error});
}

void AnalyticsManager::SendConfigurationsSettingsEvent(const analytics_hooks::ConfigurationList& data) {
    // Starts as an empty object so that an empty list is sent as {} and not as null. A key listed
    // twice keeps its last value.
    sdk::Json fields = sdk::Json::object();
    for (const auto& [key, value] : data) fields[key] = value;
    SendEvent("sdk_configurations", fields);
    Guard("GameAnalytics.NewDesignEvent",
          [&](sdk::SdkHub& hub) { hub.GameAnalytics().NewDesignEvent("sdk_configurations", fields); });
    Print::Message({Print::AnalyticsCall, "sdk_configurations", ParameterLines(fields)});
}

// Dividing by 1,000,000 turns 2500 micros into 0.0025 USD. The format is not reported.
void AnalyticsManager::PaidEventAdmob(const sdk::admob::AdValue& adValue, AdFormat /*format*/) {
    // AdMob pays in micros; reported in USD whatever currency it names.
    const float revenue = static_cast<float>(adValue.value) / 1000000.0f;
    sdk::adjust::AdjustAdRevenue record("admob_sdk");
    record.SetRevenue(static_cast<double>(revenue), "USD");
    Guard("Adjust.TrackAdRevenue", [&](sdk::SdkHub& hub) { hub.Adjust().TrackAdRevenue(record); });
}

void AnalyticsManager::PaidEventMediation(const sdk::max::AdInfo& adInfo, AdFormat format) {
    sdk::adjust::AdjustAdRevenue record("applovin_max_sdk");
    // This revenue is passed on as it comes, without the micros division of PaidEventAdmob.
    record.SetRevenue(adInfo.revenue, "USD");
    record.adRevenueNetwork = adInfo.networkName;
    record.adRevenueUnit = Name(format) + "_" + adInfo.adUnitIdentifier;
    Guard("Adjust.TrackAdRevenue", [&](sdk::SdkHub& hub) { hub.Adjust().TrackAdRevenue(record); });
}

void AnalyticsManager::GameStartEvent() {
    Guard("GameAnalytics.NewDesignEvent", [](sdk::SdkHub& hub) { hub.GameAnalytics().NewDesignEvent("Game_Started"); });
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    FlushAppMetrica();
}

void AnalyticsManager::OnApplicationQuit() {
    // SendLevelEnd clears the flag, so a quit followed by OnDestroy reports "leave" once.
    if (LevelStartEventIsSent) SendLevelEnd(MissionOverValue::leave, "normal");
    FlushAppMetrica();
}

void AnalyticsManager::FlushAppMetrica() {
    if (AppMetricaClient* client = AppMetricaClient::Instance.get()) client->SendEventsBuffer();
}
