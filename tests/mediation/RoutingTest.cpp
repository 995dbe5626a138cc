// Show routing (MAX first, AdMob as the fallback, else the toast), retries and the refusal of a
// show while another is on screen or still being decided.
#include <gtest/gtest.h>

#include <cmath>

#include "MediationHarness.h"
#include "sdk/AppLifecycle.h"

namespace {

using medtest::Layer;

// Each row sets up one state of the networks. The expected source is checked twice, against the
// video on screen and against the recorded payout, so both must name the same network.
struct RouteCase {
    const char* name;
    const char* profile;
    const char* expectSource;  // who pays; empty: no video at all
};

class MediationRewardedRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(MediationRewardedRouting, MaxThenAdmobThenNoVideoAvailable) {
    const RouteCase& c = GetParam();
    Layer layer(c.profile);
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    // GiveCoins has no handler, so the result is visible only as the recorded event, which carries
    // this text back.
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "TestIsWorking");
    layer.Run(4);
    const std::string want = c.expectSource;
    // Nothing could be shown: the player gets exactly one toast and there must be neither a video
    // nor a payout. The remaining checks index into both lists, so this branch returns first.
    if (want.empty()) {
        EXPECT_EQ(layer.Toasts("No Video Available"), 1) << c.name;
        EXPECT_TRUE(layer.overlays().FullscreenHistory().empty()) << c.name;
        EXPECT_TRUE(layer.rec->rewarded.empty()) << c.name;
        return;
    }
    EXPECT_EQ(layer.Toasts("No Video Available"), 0) << c.name;
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), 1u) << c.name;
    EXPECT_EQ(layer.overlays().FullscreenHistory()[0].content.source, want) << c.name;
    ASSERT_EQ(layer.rec->rewarded.size(), 1u) << c.name;
    EXPECT_EQ(layer.rec->rewarded[0], (std::pair<std::string, std::string>{want, "TestIsWorking"})) << c.name;
    EXPECT_FALSE(SDKManager::IsAdShowing) << c.name;  // cleared 1 s after the close
}

// A loaded MAX video is not enough to choose MAX. In SlowPing, PingNeverAnswers and ThresholdZero
// its fill is untouched, yet AdMob shows the video, because the ping has to answer within
// pingThresholdForMed. With a threshold of 0 no ping can pass.
INSTANTIATE_TEST_SUITE_P(
    Networks, MediationRewardedRouting,
    ::testing::Values(
        RouteCase{"MaxReady", "{}", "max"},
        RouteCase{"MaxNoFill", R"({"max": {"rewarded": {"fill": false}}})", "admob"},
        RouteCase{"SlowPing", R"({"network": {"pingMs": 500}})", "admob"},
        RouteCase{"PingNeverAnswers", R"({"network": {"pingFails": true}})", "admob"},
        RouteCase{"ThresholdZero", R"({"remoteconfig": {"values": {"pingThresholdForMed": 0}}})", "admob"},
        RouteCase{"MaxFailedToStart", R"({"max": {"startup": "failure"}})", "admob"},
        RouteCase{"NeitherHasAVideo", R"({"max": {"rewarded": {"fill": false}}, "admob": {"rewarded": {"fill": false}}})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationRouting, BannerPlacementAndFallbackToAdmob) {
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    // The position applies to the square banner here: the simple banner is expected at the bottom
    // although TopCenter is passed.
    layer.ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, true);
    layer.w.Step(2);
    // MAX has the simple banner; its square-banner unit is not configured, so AdMob shows that one.
    bool maxBanner = false, admobSquare = false;
    // Each flag is set only by the right network with the right format, and holds whether the
    // anchor matches. A banner shown by the other network leaves its flag false.
    for (const auto& [id, b] : layer.overlays().VisibleBanners()) {
        if (b.source == "max" && b.format == "banner") maxBanner = b.anchor == sdk::BannerAnchor::BottomCenter;
        if (b.source == "admob" && b.format == "mrec") admobSquare = b.anchor == sdk::BannerAnchor::TopCenter;
    }
    EXPECT_TRUE(maxBanner);
    EXPECT_TRUE(admobSquare);
    // Class-wide flags, which must agree with what the overlays really show.
    EXPECT_TRUE(MaxAds::SimpleBannerIsShowing);
    EXPECT_TRUE(AdMobAds::SqaureBannerIsShowing);

    // NONE takes down the banners of both networks in one call, the fallback's as well.
    layer.ads->ShowBanner(BannerType::NONE, BannerPosition::TopCenter, true);
    layer.w.Step(2);
    EXPECT_TRUE(layer.overlays().VisibleBanners().empty());
}

TEST(MediationRouting, BannerSwitchOffOnlyHides) {
    Layer layer(R"({"remoteconfig": {"values": {"bannerAds": false}}})");
    ASSERT_TRUE(layer.Start());
    // Time for the banners to load, so that an empty screen below is the work of the switch and
    // not of a load still under way.
    layer.Run(3);
    layer.ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
    layer.w.Step(2);
    EXPECT_TRUE(layer.overlays().VisibleBanners().empty());
}

// Retry delays: the seconds between one failed load's answer and the next load.
std::vector<double> RetryGaps(Layer& layer, const std::string& sdkName, const std::string& call, const std::string& format,
                              double latency) {
    // Call times include the time a failed load takes to answer, so it is subtracted: calls at 1.0
    // and 3.3 with a latency of 0.3 give a gap of 2. Rounding to whole seconds absorbs frame
    // steps. N calls give N - 1 gaps, and fewer than two calls give none.
    auto times = layer.CallTimes(sdkName, call, format);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round(times[i] - times[i - 1] - latency));
    return gaps;
}

TEST(MediationRetries, AdmobRetriesGrowToSixtyFourSecondsAndNeverReset) {
    // One entry per load in turn: six failures, a fill, then a failure for the reload.
    Layer layer(R"({"admob": {"interstitial": {"fill": [false, false, false, false, false, false, true, false]}}})",
                [](Layer& l) { l.order->AdsCallingOrder = {"AdmobIntersitial"}; });
    ASSERT_TRUE(layer.Start());
    // Each term is a delay plus the 0.3 s answer of the load that follows it. The delays double
    // from 2 to 64, and the last 2 s are slack.
    layer.Run(2.3 + 4.3 + 8.3 + 16.3 + 32.3 + 64.3 + 2);
    EXPECT_EQ(RetryGaps(layer, "admob", "LoadInterstitial", "", 0.3), (std::vector<double>{2, 4, 8, 16, 32, 64}));
    EXPECT_EQ(layer.sdkManager->AdmobIntersitialCallBack, AdCallBack::Loaded);

    // Shown and closed, the reload fails: the seventh failure waits 64 s, not 2 s.
    layer.admob->ShowInterstitial();
    // The ad and its close, the 0.3 s until the reload fails, the 64 s wait and 1 s of slack.
    // After a delay of only 2 s the last gap would differ.
    layer.Run(1.5 + 0.3 + 64 + 1);
    auto gaps = RetryGaps(layer, "admob", "LoadInterstitial", "", 0.3);
    // Nine loads: the seven above, the reload and its retry. The seventh gap runs from the filled
    // load to the reload and so depends on when the ad was shown; only the last one is a retry
    // delay.
    ASSERT_EQ(gaps.size(), 8u);
    EXPECT_EQ(gaps.back(), 64);
}

TEST(MediationRetries, MaxRetriesGrowAndResetAfterASuccess) {
    Layer layer(R"({"max": {"interstitial": {"fill": [false, false, true, false]}}})",
                [](Layer& l) { l.order->AdsCallingOrder = {"MaxIntersitial"}; });
    ASSERT_TRUE(layer.Start());
    layer.Run(2.3 + 4.3 + 1);
    EXPECT_EQ(RetryGaps(layer, "max", "LoadInterstitial", "", 0.3), (std::vector<double>{2, 4}));
    EXPECT_EQ(layer.sdkManager->MaxIntersitialCallBack, AdCallBack::Loaded);
    // The fill has set the count back to 0, which is what makes the retry after the next failure
    // start at 2 s again.
    EXPECT_EQ(layer.max->interstitialRetryAttempt, 0);

    layer.ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    layer.Run(1.2 + 1.0 + 0.3 + 2 + 0.5);  // ping, the ad, the failed reload, its retry
    auto gaps = RetryGaps(layer, "max", "LoadInterstitial", "", 0.3);
    // gaps[2] lies between the filled load and the reload after the ad, so it is no retry delay;
    // gaps[3] is the first delay after the reset. More loads may have followed, hence "at least".
    ASSERT_GE(gaps.size(), 4u);
    EXPECT_EQ(gaps[3], 2);  // the count started again
}

// A MAX show that fails to display uses its ad up: the adapter loads the next one after its
// retry delay, so MAX keeps earning for the rest of the run.
TEST(MediationRetries, MaxReloadsAfterADisplayFailure) {
    Layer layer(R"({"max": {"interstitial": {"showFailure": [true, false]}, "rewarded": {"showFailure": [true, false]}}})",
                [](Layer& l) { l.order->AdsCallingOrder = {"MaxIntersitial", "MaxRewardedVideo"}; });
    ASSERT_TRUE(layer.Start());
    layer.Run(6);
    ASSERT_EQ(layer.sdkManager->MaxIntersitialCallBack, AdCallBack::Loaded);
    ASSERT_EQ(layer.sdkManager->MaxRewardedCallBack, AdCallBack::Loaded);
    const size_t interstitialLoads = layer.CallTimes("max", "LoadInterstitial").size();
    const size_t rewardedLoads = layer.CallTimes("max", "LoadRewardedAd").size();

    layer.ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    layer.Run(1.2 + 2 + 0.5 + 1);  // ping, the failed display, the retry delay, the load
    EXPECT_EQ(layer.CallTimes("max", "LoadInterstitial").size(), interstitialLoads + 1);
    EXPECT_EQ(layer.sdkManager->MaxIntersitialCallBack, AdCallBack::Loaded);
    EXPECT_FALSE(SDKManager::IsAdShowing);

    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "x");
    layer.Run(1.2 + 4 + 0.5 + 1);
    EXPECT_EQ(layer.CallTimes("max", "LoadRewardedAd").size(), rewardedLoads + 1);
    EXPECT_EQ(layer.sdkManager->MaxRewardedCallBack, AdCallBack::Loaded);

    // The next show displays the reloaded ad.
    const size_t shown = layer.overlays().FullscreenHistory().size();
    layer.ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    layer.Run(3);
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), shown + 1);
    EXPECT_EQ(layer.overlays().FullscreenHistory().back().content.title, "MAX interstitial");
}

TEST(MediationRefusal, ARequestWhileAVideoIsUpIsRefusedAndPaysOnce) {
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "First");
    // Made with no step in between, so the first request is not on screen yet. It must be refused
    // on the strength of the pending decision alone.
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "WhileChecking");  // the ping is still out
    layer.Run(0.5);
    ASSERT_TRUE(SDKManager::IsAdShowing);
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "WhileShowing");
    // Another ad type on the other network: the refusal covers the whole layer, not just rewarded
    // videos.
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    layer.Run(4);
    // A refused request must leave the pending text alone, or the running video would pay out
    // under the wrong name.
    EXPECT_EQ(layer.ads->EventTextToSend, "First");
    ASSERT_EQ(layer.rec->rewarded.size(), 1u);
    EXPECT_EQ(layer.rec->rewarded[0].second, "First");
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), 1u);
    EXPECT_TRUE(medtest::LogHas("Ads request refused"));

    // Once the ad has gone, requests go through again.
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "Second");
    // The video has closed and the showing flag has been cleared by the time of this request,
    // which therefore gets a payout of its own.
    layer.Run(4);
    ASSERT_EQ(layer.rec->rewarded.size(), 2u);
    EXPECT_EQ(layer.rec->rewarded[1].second, "Second");
}

// A show that never reaches the screen nor calls back ends the layer's busy state after the show
// time-out (logged), so later requests reach the networks again. (An ad on screen holds the
// game instead: AdHoldTest.)
TEST(MediationRefusal, AShowThatNeverCallsBackStopsBlockingAfterItsTimeOut) {
    Layer layer("{}", [](Layer& l) { l.sdkManager->ShowTimeOut = 20; });
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    SDKManager::IsAdShowing = true;  // a show whose SDK never answered
    ASSERT_TRUE(layer.sdkManager->FullscreenShowBusy());
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    EXPECT_TRUE(medtest::LogHas("Ads request refused"));
    layer.Run(19);
    EXPECT_TRUE(layer.sdkManager->FullscreenShowBusy());
    layer.Run(2);
    EXPECT_FALSE(layer.sdkManager->FullscreenShowBusy());
    EXPECT_TRUE(medtest::LogHas("has not called back in 20 s"));
    const int shows = layer.Count("admob", "Show") + layer.Count("max", "ShowInterstitial");
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    layer.Run(2);
    EXPECT_GT(layer.Count("admob", "Show") + layer.Count("max", "ShowInterstitial"), shows);
}

TEST(MediationRefusal, AppOpenComesBackOnlyOutsideTheLayersOwnAds) {
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    // The app-open ad is ready from here on; without this, its absence after the video would prove
    // nothing.
    ASSERT_EQ(layer.sdkManager->AppOpenCallBack, AdCallBack::Loaded);
    // A rewarded video pauses and resumes the app: no app-open ad after it.
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "x");
    layer.Run(4);
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), 1u);
    // Returning from the background otherwise shows one.
    layer.hub().App().Pause("test");
    // The same pause and resume that a fullscreen ad causes, but with no ad of the layer on
    // screen, so this time the app-open ad comes up.
    layer.hub().App().Resume("test");
    layer.Run(0.5);
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), 2u);
    EXPECT_EQ(layer.overlays().FullscreenHistory()[1].content.title, "AdMob app open ad");
    // The facade's own request is made once per run.
    layer.Run(3);
    // Two calls in a row add one ad, from 2 to 3. The later call, made when that ad has had 3 s to
    // go, adds none, so the limit is more than a refusal while something is showing.
    layer.ads->ShowAppOpen();
    layer.ads->ShowAppOpen();
    layer.Run(3);
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), 3u);
    layer.ads->ShowAppOpen();
    layer.Run(3);
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), 3u);
}

}  // namespace
