/*
 * Checks the start of the analytics service, its remote configs, and the events it reports. Keys
 * must be set before Initialize, and remote configs become readable only after the hub's clock has
 * passed their delay. The revenue test also runs a MAX interstitial on the same hub, to see its
 * impression arrive among the analytics events.
 */
#include "sdk/ga/GameAnalytics.h"

#include <gtest/gtest.h>

#include "SdkTestUtil.h"
#include "sdk/SdkException.h"
#include "sdk/max/MaxSdk.h"

namespace {

using namespace sdk::ga;

TEST(GameAnalytics, RemoteConfigsBecomeReadyAfterTheirDelay) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"gameanalytics": {"remoteConfigsReadyAfter": 2, "remoteConfigs": {"AdTime": "45"}}})"), "");
    auto& ga = hub.GameAnalytics();
    int updates = 0;
    ga.OnRemoteConfigsUpdatedEvent += [&] { ++updates; };
    ga.SetGameKeys("a1b2c3d4e5f60718293a4b5c6d7e8f90", "fedcba9876543210fedcba9876543210fedcba98");
    ga.Initialize();
    sdktest::RunFor(hub, 1);
    EXPECT_FALSE(ga.IsRemoteConfigsReady());
    // Before the configs are ready, the caller's default is returned even though the profile holds
    // a value for this key.
    EXPECT_EQ(ga.GetRemoteConfigsValueAsString("AdTime", "30"), "30");
    // Brings the clock to 2.1 s, past the 2 s delay.
    sdktest::RunFor(hub, 1.1);
    EXPECT_TRUE(ga.IsRemoteConfigsReady());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ga.GetRemoteConfigsValueAsString("AdTime", "30"), "45");
    EXPECT_EQ(ga.GetRemoteConfigsValueAsString("AdType", "1"), "1");
    // Calling this directly raises the event again, which takes the count from one to two.
    ga.RemoteConfigsUpdated();
    EXPECT_EQ(updates, 2);
}

TEST(GameAnalytics, EventsNeedAStartedSdkAndMaxRevenueIsReported) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    auto& ga = hub.GameAnalytics();
    EXPECT_THROW(ga.Initialize(), sdk::SdkException);  // no keys
    // An event sent before the start is dropped without an exception. It isn't held back either:
    // the list at the end holds two events, and this one is not among them.
    ga.NewDesignEvent("Game_Started");
    EXPECT_TRUE(hub.AnalyticsEvents().empty());

    ga.SetGameKeys("a1b2c3d4e5f60718293a4b5c6d7e8f90", "fedcba9876543210fedcba9876543210fedcba98");
    ga.Initialize();
    // From here on a MAX impression is reported as an analytics event, so the interstitial shown
    // below supplies the second one.
    ga.SubscribeMaxImpressions();
    ga.NewProgressionEvent(GAProgressionStatus::Start, "Start_Level_12_normal");
    auto& max = hub.Max();
    max.SetSdkKey(sdktest::kMaxSdkKey);
    max.InitializeSdk();
    sdktest::RunFor(hub, 1);
    max.LoadInterstitial(sdktest::kMaxUnit);
    sdktest::RunFor(hub, 1);
    max.ShowInterstitial(sdktest::kMaxUnit);
    sdktest::RunFor(hub, 2);

    auto events = hub.AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, "progression");
    EXPECT_EQ(events[0].params["progression01"], "Start_Level_12_normal");
    EXPECT_EQ(events[1].event, "impression");
    EXPECT_EQ(events[1].params["format"], "INTER");
}

TEST(GameAnalytics, FailingStartThrows) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"gameanalytics": {"startup": {"outcome": "failure", "error": "no init"}}})"), "");
    hub.GameAnalytics().SetGameKeys("a1b2c3d4e5f60718293a4b5c6d7e8f90", "fedcba9876543210fedcba9876543210fedcba98");
    // The configured failure surfaces as an exception from the call itself, with no tick needed.
    EXPECT_THROW(hub.GameAnalytics().Initialize(), sdk::SdkException);
    EXPECT_FALSE(hub.GameAnalytics().IsInitialized());
}

}  // namespace
