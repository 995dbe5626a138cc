/*
 * Tests the MAX ad service through its start, interstitials, rewarded ads, banners and MRecs. The
 * Max fixture builds a hub from a JSON profile and starts the service; each test then subscribes
 * to events, makes calls and advances the hub's clock so that results are delivered. Sequences in
 * the profile, such as a fill list, script successive loads. Most checks compare the order or
 * number of the events received.
 */
#include "sdk/max/MaxSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkTestUtil.h"
#include "sdk/SdkException.h"

namespace {

using namespace sdk::max;
using sdktest::kMaxUnit;
using sdktest::RunFor;

// Shared set-up for tests that need a started service. The hub is null until Start has run, so a
// test calls Start before max().
class Max : public ::testing::Test {
protected:
    void Start(const std::string& profile = "{}") {
        hub = std::make_unique<sdk::SdkHub>(sdktest::ProfileFrom(profile), "");
        max().SetSdkKey(sdktest::kMaxSdkKey);
        max().InitializeSdk();
        RunFor(*hub, 1);
        // A failed assertion here returns from Start only; the test body carries on after it.
        ASSERT_TRUE(max().IsInitialized());
    }
    MaxSdk& max() { return hub->Max(); }
    std::unique_ptr<sdk::SdkHub> hub;
};

// A plain test without the fixture, because it needs the state before the start and the fixture's
// Start goes past it.
TEST(MaxStart, NeedsAWellFormedKeyAndReportsStartInTick) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    EXPECT_THROW(hub.Max().InitializeSdk(), sdk::SdkException);
    hub.Max().SetSdkKey("short-key");
    EXPECT_THROW(hub.Max().InitializeSdk(), sdk::SdkException);

    std::vector<ErrorCode> failures;
    hub.Max().Interstitial.OnAdLoadFailedEvent += [&](const std::string&, const ErrorInfo& e) { failures.push_back(e.code); };
    // The load doesn't throw; its failure arrives as an event with the code Unspecified, checked
    // after the run below.
    hub.Max().LoadInterstitial(kMaxUnit);  // before the start
    hub.Max().SetSdkKey(sdktest::kMaxSdkKey);
    bool started = false;
    hub.Max().OnSdkInitializedEvent += [&](const SdkConfiguration&) { started = true; };
    hub.Max().InitializeSdk();
    // InitializeSdk returns before the event is raised. Handlers hear of the start while the hub
    // ticks, so subscribing before the run is early enough.
    EXPECT_FALSE(started);
    RunFor(hub, 1);
    EXPECT_TRUE(started);
    EXPECT_EQ(failures, (std::vector<ErrorCode>{ErrorCode::Unspecified}));

    sdk::SdkHub failing(sdktest::ProfileFrom(R"({"max": {"startup": "failure"}})"), "");
    failing.Max().SetSdkKey(sdktest::kMaxSdkKey);
    EXPECT_THROW(failing.Max().InitializeSdk(), sdk::SdkException);
}

TEST_F(Max, FillSequenceAndOneShowPerLoad) {
    // The first load gets no fill and the second gets an ad.
    Start(R"({"max": {"interstitial": {"fill": [false, true]}}})");
    std::vector<std::string> events;
    max().Interstitial.OnAdLoadFailedEvent += [&](const std::string&, const ErrorInfo& e) {
        events.push_back(std::string("failed:") + std::string(ErrorCodeName(e.code)));
    };
    max().Interstitial.OnAdLoadedEvent += [&](const std::string&, const AdInfo&) { events.push_back("loaded"); };
    max().Interstitial.OnAdDisplayFailedEvent += [&](const std::string&, const ErrorInfo& e, const AdInfo&) {
        events.push_back(std::string("display failed:") + std::string(ErrorCodeName(e.code)));
    };
    max().Interstitial.OnAdHiddenEvent += [&](const std::string&, const AdInfo&) { events.push_back("hidden"); };

    max().LoadInterstitial(kMaxUnit);
    RunFor(*hub, 1);
    EXPECT_FALSE(max().IsInterstitialReady(kMaxUnit));
    max().LoadInterstitial(kMaxUnit);
    RunFor(*hub, 1);
    EXPECT_TRUE(max().IsInterstitialReady(kMaxUnit));
    max().ShowInterstitial(kMaxUnit);
    // Showing uses up the loaded ad at once, before any tick. The second show therefore has
    // nothing to display and ends in FullscreenAdNotReady.
    EXPECT_FALSE(max().IsInterstitialReady(kMaxUnit));
    RunFor(*hub, 2);
    max().ShowInterstitial(kMaxUnit);
    RunFor(*hub, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:NoFill", "loaded", "hidden", "display failed:FullscreenAdNotReady"}));
}

TEST_F(Max, RewardComesBeforeHiddenOnlyWhenWatchedToEnd) {
    // The first ad is closed early and the second is watched to the end. The payment is given in
    // millionths: 2500 / 1,000,000 = 0.0025, the revenue expected below.
    Start(R"({"max": {"rewarded": {"watchedToEnd": [false, true], "paidMicros": 2500}}})");
    std::vector<std::string> events;
    max().Rewarded.OnAdReceivedRewardEvent += [&](const std::string&, const Reward&, const AdInfo&) { events.push_back("reward"); };
    max().Rewarded.OnAdHiddenEvent += [&](const std::string&, const AdInfo&) { events.push_back("hidden"); };
    max().Rewarded.OnAdRevenuePaidEvent += [&](const std::string&, const AdInfo& info) {
        EXPECT_DOUBLE_EQ(info.revenue, 0.0025);
        EXPECT_EQ(info.adFormat, "REWARDED");
        events.push_back("revenue");
    };
    for (int i = 0; i < 2; ++i) {
        max().LoadRewardedAd(kMaxUnit);
        RunFor(*hub, 1);
        max().ShowRewardedAd(kMaxUnit);
        RunFor(*hub, 2);
    }
    // Revenue is paid in both rounds, even for the ad closed early. The reward appears only in the
    // second round, and it comes before hidden, so a game can still grant it when it handles the
    // closing.
    EXPECT_EQ(events, (std::vector<std::string>{"revenue", "hidden", "revenue", "reward", "hidden"}));
}

TEST_F(Max, BannerShowsOnceLoadedAndReloadsItselfAfterAFailure) {
    // The first load fails, and the banner tries again by itself 5 s later, this time with a fill.
    Start(R"({"max": {"banner": {"fill": [false, true], "retryAfterFailure": 5}}})");
    int loaded = 0, failed = 0, revenue = 0;
    max().Banner.OnAdLoadedEvent += [&](const std::string&, const AdInfo&) { ++loaded; };
    max().Banner.OnAdLoadFailedEvent += [&](const std::string&, const ErrorInfo&) { ++failed; };
    max().Banner.OnAdRevenuePaidEvent += [&](const std::string&, const AdInfo&) { ++revenue; };
    max().CreateBanner(kMaxUnit, AdViewPosition::TopCenter);
    // The request to show comes before anything is loaded and is remembered: the banner appears
    // after the later load without a second call.
    max().ShowBanner(kMaxUnit);
    RunFor(*hub, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(hub->Headless()->VisibleBanners().empty());  // nothing loaded to show
    // The clock is now 6 s past the creation, enough for the 5 s wait and the second load.
    RunFor(*hub, 5);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(hub->Headless()->VisibleBanners().size(), 1u);
    max().UpdateBannerPosition(kMaxUnit, AdViewPosition::BottomCenter);
    RunFor(*hub, 1);
    EXPECT_EQ(hub->Headless()->VisibleBanners().begin()->second.anchor, sdk::BannerAnchor::BottomCenter);
    // Moving the banner does not count as another paid impression.
    EXPECT_EQ(revenue, 1);
    max().HideBanner(kMaxUnit);
    // Hiding takes effect at once, with no tick in between.
    EXPECT_TRUE(hub->Headless()->VisibleBanners().empty());
}

TEST_F(Max, InvalidUnitIdsFailToLoad) {
    Start();
    std::vector<ErrorCode> failures;
    max().MRec.OnAdLoadFailedEvent += [&](const std::string&, const ErrorInfo& e) { failures.push_back(e.code); };
    max().CreateMRec("NO_MREC_UNIT_CONFIGURED", AdViewPosition::BottomCenter);
    RunFor(*hub, 60);  // not retried: the id will never load
    // Exactly one failure in 60 s shows that no retry took place. The code is AdLoadFailed, unlike
    // the NoFill of a valid unit without an ad.
    EXPECT_EQ(failures, (std::vector<ErrorCode>{ErrorCode::AdLoadFailed}));
}

}  // namespace
