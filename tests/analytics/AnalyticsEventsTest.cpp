// What each analytics call sends, to which service, with which parameters in which order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsTestUtil.h"
#include "engine/core/Log.h"
#include "mediation/AnalyticsHooks.h"

namespace {

using analyticstest::AnalyticsWorld;
using sdk::Json;

// One record a service should receive. The params are compared as dumped text, so the keys have to
// be written in the order in which they are sent.
struct Expected {
    std::string service;
    std::string event;
    Json params;
};

// One row of the table: a call and the complete list of records it may cause. A record that is
// missing, extra or out of order fails the row.
struct EventCase {
    const char* name;
    std::function<void(AnalyticsManager&)> call;
    std::vector<Expected> sent;  // in order, across AppMetrica, GameAnalytics and Adjust
};

// adFormat says "INTER", yet the rows below expect the unit names "Interstitial_..." and
// "SqaureBanner_..." from this same info. The prefix therefore follows the AdFormat argument, and
// only the part after the underscore comes from adUnitIdentifier.
sdk::max::AdInfo MaxInfo() {
    sdk::max::AdInfo info;
    info.adUnitIdentifier = "f16947ccf25ec84d";
    info.adFormat = "INTER";
    info.networkName = "Unity Ads";
    info.revenue = 0.0125;
    return info;
}

// The sequence of the pairs is part of the expectation: ConfigJson copies them in this order and
// the test compares the dumped text.
const analytics_hooks::ConfigurationList kConfig = {
    {"firebase-status", "Successfull"},
    {"admob-status", "Failed"},
    {"max-status", "Successfull"},
    {"ga-status", "Successfull"},
    {"ga-remote-values-status", "Failed"},
    {"internet-connectivity-status", "ReachableViaLocalAreaNetwork"},
    {"installer-name", "com.android.vending"},
    {"installer-mode", "Store"},
};

// Builds the expected object from kConfig itself, so a changed entry needs no second edit here.
// Both the AppMetrica params and the GameAnalytics "fields" are checked against it.
Json ConfigJson() {
    Json j = Json::object();
    for (const auto& [k, v] : kConfig) j[k] = v;
    return j;
}

// Calls go through the hooks the mediation layer uses, where it has one.
const std::vector<EventCase>& Cases() {
    // Built on the first call, from inside a test, when kConfig is already constructed; ConfigJson
    // reads it while the table is being filled.
    static const std::vector<EventCase> cases = {
        {"rewarded video",
         [](AnalyticsManager&) { analytics_hooks::SendRewardedVideoEvent("max", "OnShopRewardSniperskin 4"); },
         {{"appmetrica", "rewarded_video", {{"videotype", "OnShopRewardSniperskin 4"}}},
          {"gameanalytics", "ad",
           {{"action", "RewardReceived"}, {"adType", "RewardedVideo"}, {"adSdkName", "max"},
            {"adPlacement", "OnShopRewardSniperskin 4"}}}}},
        {"shop", [](AnalyticsManager&) { analytics_hooks::SendShopEvent("OnBuyBazukaSkin 2"); },
         {{"appmetrica", "ShopEvents", {{"Shop", "OnBuyBazukaSkin 2"}}}}},
        {"interstitial call (MAX)", [](AnalyticsManager&) { analytics_hooks::SendAdsEvent(AdsType::Mediation, AdsCall::ShowCall); },
         {{"appmetrica", "ads_intersitial", {{"mediation", "Call"}}}}},
        {"interstitial impression (AdMob)",
         [](AnalyticsManager&) { analytics_hooks::SendAdsEvent(AdsType::Admob, AdsCall::Impression); },
         {{"appmetrica", "ads_intersitial", {{"admob", "Impression"}}},
          {"gameanalytics", "ad",
           {{"action", "Show"}, {"adType", "Interstitial"}, {"adSdkName", "admob"}, {"adPlacement", "intersitial"}}}}},
        {"interstitial impression (MAX)",
         [](AnalyticsManager&) { analytics_hooks::SendAdsEvent(AdsType::Mediation, AdsCall::Impression); },
         {{"appmetrica", "ads_intersitial", {{"mediation", "Impression"}}},
          {"gameanalytics", "ad",
           {{"action", "Show"}, {"adType", "Interstitial"}, {"adSdkName", "max"}, {"adPlacement", "intersitial"}}}}},
        {"native ad call", [](AnalyticsManager& m) { m.SendNativeAdsEvent(AdsType::Admob, AdsCall::ShowCall); },
         {{"appmetrica", "ads_nativeads", {{"admob", "Call"}}}}},
        {"native ad impression", [](AnalyticsManager& m) { m.SendNativeAdsEvent(AdsType::Mediation, AdsCall::Impression); },
         {{"appmetrica", "ads_nativeads", {{"mediation", "Impression"}}},
          {"gameanalytics", "ad",
           {{"action", "Show"}, {"adType", "Undefined"}, {"adSdkName", "max"}, {"adPlacement", "nativeads"}}}}},
        {"error, no separator in the GameAnalytics message",
         [](AnalyticsManager&) { analytics_hooks::SendErrorsEvent("Error On MobileAds.Initialize: SdkException: boom"); },
         {{"appmetrica", "all_try_catch_erros", {{"errors", "Error On MobileAds.Initialize: SdkException: boom"}}},
          {"gameanalytics", "error",
           {{"severity", "Critical"}, {"message", "all_try_catch_errosError On MobileAds.Initialize: SdkException: boom"}}}}},
        {"sdk configurations, keys in order",
         [](AnalyticsManager&) { analytics_hooks::SendConfigurationsSettingsEvent(kConfig); },
         {{"appmetrica", "sdk_configurations", ConfigJson()},
          {"gameanalytics", "design", {{"eventId", "sdk_configurations"}, {"fields", ConfigJson()}}}}},
        {"game started", [](AnalyticsManager&) { analytics_hooks::GameStartEvent(); },
         {{"gameanalytics", "design", {{"eventId", "Game_Started"}}}}},
        {"MAX revenue to Adjust",
         [](AnalyticsManager&) { analytics_hooks::PaidEventMediation(MaxInfo(), AdFormat::Interstitial); },
         {{"adjust", "ad_revenue",
           {{"source", "applovin_max_sdk"}, {"revenue", 0.0125}, {"currency", "USD"}, {"adRevenueNetwork", "Unity Ads"},
            {"adRevenueUnit", "Interstitial_f16947ccf25ec84d"}}}}},
        {"MAX square banner revenue unit name",
         [](AnalyticsManager&) { analytics_hooks::PaidEventMediation(MaxInfo(), AdFormat::SqaureBanner); },
         {{"adjust", "ad_revenue",
           {{"source", "applovin_max_sdk"}, {"revenue", 0.0125}, {"currency", "USD"}, {"adRevenueNetwork", "Unity Ads"},
            {"adRevenueUnit", "SqaureBanner_f16947ccf25ec84d"}}}}},
    };
    return cases;
}

// Runs the whole table in one world. Each row starts from an empty record, makes its call and
// compares service, event name and params position by position.
TEST(AnalyticsEvents, EachCallReachesItsServicesWithItsParameters) {
    AnalyticsWorld a;
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Drops what the world's start and the previous row recorded, so that the count below
        // belongs to this call alone.
        a.ClearEvents();
        c.call(*a.manager);
        std::vector<sdk::AnalyticsRecord> got;
        // Firebase records are left out because the table lists just the other three services.
        for (auto& r : a.hub().AnalyticsEvents())
            if (r.service != "firebase") got.push_back(r);
        // Has to be an ASSERT: the loop below indexes both lists with the same i and would run
        // past the shorter one.
        ASSERT_EQ(got.size(), c.sent.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].service, c.sent[i].service);
            EXPECT_EQ(got[i].event, c.sent[i].event);
            EXPECT_EQ(got[i].params.dump(), c.sent[i].params.dump());  // order counts
        }
    }
    // The shop row's call also leaves a log line; ClearEvents is applied to the hub's records, and
    // this looks in the engine's captured log.
    EXPECT_TRUE(engine::Log::CapturedContains("ShopEvent: OnBuyBazukaSkin 2"));
}

// The amount is given in millionths: 2500 / 1,000,000 = 0.0025. The same 0.0025 is expected for
// USD, EUR and JPY, each labelled "USD", so no exchange rate is applied.
TEST(AnalyticsEvents, AdMobRevenueIsMicrosAsFloatInUsdWhateverTheCurrency) {
    AnalyticsWorld a;
    for (const char* currency : {"USD", "EUR", "JPY"}) {
        SCOPED_TRACE(currency);
        a.ClearEvents();
        analytics_hooks::PaidEventAdmob({2500, currency, sdk::admob::AdValue::PrecisionType::Precise}, AdFormat::Banner);
        auto adjust = a.Of("adjust");
        // Stops the test before adjust[0] is read from an empty list.
        ASSERT_EQ(adjust.size(), 1u);
        const Json& p = adjust[0].params;
        EXPECT_EQ(p["source"], "admob_sdk");
        EXPECT_EQ(p["currency"], "USD");
        EXPECT_FLOAT_EQ(static_cast<float>(p["revenue"].get<double>()), 0.0025f);
        // 0.0025f widened to double differs from the double 0.0025, so this exact comparison holds
        // only if the value went through a float. The check above rounds back to float and could
        // not tell the two apart.
        EXPECT_EQ(p["revenue"].get<double>(), static_cast<double>(0.0025f));  // 32-bit precision, widened
        // Unlike the MAX rows, AdMob revenue carries no network or unit; the keys must be absent,
        // not just empty.
        EXPECT_FALSE(p.contains("adRevenueNetwork"));
        EXPECT_FALSE(p.contains("adRevenueUnit"));
    }
}

// Covers two separate gaps, each in its own scope so that the first world is gone before the
// second is built: no manager at all, then a manager whose AppMetrica client was destroyed.
TEST(AnalyticsEvents, WithoutAManagerOrAnAppMetricaClientCallsAreSkipped) {
    {
        AnalyticsWorld a("{}", /*withManager=*/false);
        EXPECT_FALSE(analytics_hooks::AnalyticsExists());
        analytics_hooks::SendLevelStart(3, "normal");
        analytics_hooks::SendErrorsEvent("Error On ShowBanner: x");
        // Not even GameAnalytics gets a record, although the world has started it: without a
        // manager the hooks send nothing.
        EXPECT_TRUE(a.hub().AnalyticsEvents().empty());
    }
    {
        AnalyticsWorld a;
        EXPECT_TRUE(analytics_hooks::AnalyticsExists());
        engine::Destroy(AppMetricaClient::Instance->gameObject());
        // A frame passes between the destroy and the call under test, and the records made up to
        // then are cleared.
        a.w.Step(1);
        a.ClearEvents();
        analytics_hooks::SendErrorsEvent("Error On ShowBanner: x");
        EXPECT_TRUE(a.Of("appmetrica").empty());
        EXPECT_EQ(a.Of("gameanalytics").size(), 1u);  // GameAnalytics does not depend on the AppMetrica client
    }
}

}  // namespace
