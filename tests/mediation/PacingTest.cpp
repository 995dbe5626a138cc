// Interstitial pacing: the eight timer variants, the countdown, and the routing by network.
#include <gtest/gtest.h>

#include "MediationHarness.h"

namespace {

using medtest::Layer;

// One row describes the request, the state of the countdown and the expected outcome; the name
// also becomes the test's name.
struct PacingCase {
    const char* name;
    InterstitialType type;
    bool withTimer, resetTimer;
    bool due;          // the countdown has run out
    bool expectShow;   // an interstitial is asked of a network
    bool expectReset;  // the countdown restarts
};

class MediationPacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(MediationPacing, TimerCheckAndResetFollowTheVariant) {
    const PacingCase& c = GetParam();
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);  // the request sequence has loaded every format
    layer.ads->AdTime = 100;
    // Zero means the countdown has run out, 50 leaves it far from done. The frame that follows
    // lets the facade update CanShowAdNow from it.
    layer.ads->AdTimeExtra = c.due ? 0.0f : 50.0f;
    layer.w.Step(1);
    ASSERT_EQ(layer.ads->CanShowAdNow, c.due);
    // Taken after the frame, which may have moved the countdown. No frame runs between here and
    // the comparison, so an untouched countdown must match.
    const float before = layer.ads->AdTimeExtra;
    layer.rec->ads.clear();

    layer.ads->ShowIntersitial(c.type, c.withTimer, c.resetTimer);
    if (c.expectReset) EXPECT_FLOAT_EQ(layer.ads->AdTimeExtra, 100.0f) << c.name;
    else EXPECT_FLOAT_EQ(layer.ads->AdTimeExtra, before) << c.name;
    layer.Run(1.5);  // the MAX path decides after its connectivity check

    const AdsType network = c.type == InterstitialType::Mediation ? AdsType::Mediation : AdsType::Admob;
    int calls = 0, impressions = 0;
    // Every recorded event has to belong to the requested network, so a request that strays to the
    // other one fails here. Calls and impressions are counted apart, as an ad that was asked for
    // must also have appeared.
    for (auto [t, call] : layer.rec->ads) {
        EXPECT_EQ(t, network) << c.name;
        (call == AdsCall::ShowCall ? calls : impressions) += 1;
    }
    EXPECT_EQ(calls, c.expectShow ? 1 : 0) << c.name;
    EXPECT_EQ(impressions, c.expectShow ? 1 : 0) << c.name;
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), c.expectShow ? 1u : 0u) << c.name;
}

// With the timer, an ad needs a countdown that has run out; without it, the ad is shown
// regardless. A restart needs both resetTimer and a shown ad. MaxTimerResetCounting has 50 seconds
// left, so nothing is shown and the 50 stay; MaxNoTimerReset ignores the same 50, shows the ad and
// goes back to 100.
INSTANTIATE_TEST_SUITE_P(
    Variants, MediationPacing,
    ::testing::Values(
        PacingCase{"MaxTimerResetDue", InterstitialType::Mediation, true, true, true, true, true},
        PacingCase{"MaxTimerResetCounting", InterstitialType::Mediation, true, true, false, false, false},
        PacingCase{"MaxTimerNoResetDue", InterstitialType::Mediation, true, false, true, true, false},
        PacingCase{"MaxTimerNoResetCounting", InterstitialType::Mediation, true, false, false, false, false},
        PacingCase{"MaxNoTimerReset", InterstitialType::Mediation, false, true, false, true, true},
        PacingCase{"MaxNoTimerNoReset", InterstitialType::Mediation, false, false, false, true, false},
        PacingCase{"AdmobTimerResetDue", InterstitialType::Admob, true, true, true, true, true},
        PacingCase{"AdmobTimerResetCounting", InterstitialType::Admob, true, true, false, false, false},
        PacingCase{"AdmobTimerNoResetDue", InterstitialType::Admob, true, false, true, true, false},
        PacingCase{"AdmobNoTimerReset", InterstitialType::Admob, false, true, false, true, true},
        PacingCase{"AdmobNoTimerNoReset", InterstitialType::Admob, false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationPacing, CountdownRunsOnGameTimeAndZeroIsDueAtOnce) {
    {
        // The inner block ends this layer before the next one is built; otherwise its destructor
        // would remove the hooks that the second layer installed.
        Layer layer("{}", [](Layer& l) { l.ads->AdTime = 0; });
        layer.w.Step(1);
        EXPECT_TRUE(layer.ads->CanShowAdNow);
    }
    Layer slow("{}", [](Layer& l) { l.ads->AdTime = 2; });
    slow.w->time().timeScale = 0.1f;  // the pause panel
    // 2.5 seconds at a scale of 0.1 take only 0.25 from the 2 second countdown. The 2 seconds at
    // normal speed afterwards bring the total to about 2.25, which is enough.
    slow.Run(2.5);
    EXPECT_FALSE(slow.ads->CanShowAdNow);
    slow.w->time().timeScale = 1.0f;
    slow.Run(2);
    EXPECT_TRUE(slow.ads->CanShowAdNow);
}

TEST(MediationPacing, ScenarioOutsideZeroAndOneShowsNothingButStillResets) {
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    layer.ads->interstitialScenerio = 2;  // after the GameAnalytics fetch
    layer.ads->AdTime = 40;
    layer.ads->AdTimeExtra = 0;
    layer.w.Step(1);
    layer.ads->ShowIntersitial(InterstitialType::Mediation, true, true);
    layer.Run(1.5);
    EXPECT_TRUE(layer.overlays().FullscreenHistory().empty());
    // The countdown restarts at 40 and the 1.5 second run takes it to about 38.5, so a value above
    // 38 proves the reset.
    EXPECT_GT(layer.ads->AdTimeExtra, 38.0f);
}

TEST(MediationPacing, MissionOverButtonAndPlayButtonConditions) {
    Layer layer;
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    layer.ads->AdTimeExtra = 0;
    layer.w.Step(1);
    // The countdown was set to zero above, so the switched-off button setting is what holds the ad
    // back.
    layer.ads->AdOnNextButton = false;
    layer.ads->AdOnMissionOverButton();
    layer.Run(1.5);
    EXPECT_TRUE(layer.overlays().FullscreenHistory().empty());

    // Missions 0 and 7 must not ask for an ad while 10 must. Nothing has been shown so far, so the
    // history ends with exactly the one from mission 10.
    for (int mission : {0, 7}) layer.ads->ShowAdOnPlayButtonSenario(mission);
    layer.Run(1.5);
    EXPECT_TRUE(layer.overlays().FullscreenHistory().empty());
    layer.ads->ShowAdOnPlayButtonSenario(10);
    layer.Run(1.5);
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), 1u);
}

TEST(MediationPacing, ReviewModeBlocksEveryFullScreenAdAndHidesBanners) {
    Layer layer(R"({"remoteconfig": {"values": {"reviewbool": true}}})");
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    // The timer is left out of both requests, so a running countdown cannot be the reason that
    // nothing appears.
    layer.ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    layer.ads->ShowRewardedVideo(VideoType::OnFreeCash, "OnFreeCash");
    layer.ads->ShowAppOpen();
    layer.ads->ShowBanner(BannerType::Both, BannerPosition::BottomCenter, true);
    layer.Run(2);
    EXPECT_TRUE(layer.overlays().FullscreenHistory().empty());
    EXPECT_TRUE(layer.overlays().VisibleBanners().empty());
    // The refused rewarded video stays silent as well: the player gets no message about a missing
    // video.
    EXPECT_EQ(layer.Toasts("No Video Available"), 0);
}

}  // namespace
