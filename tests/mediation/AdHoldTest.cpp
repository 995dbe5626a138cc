// A full-screen ad on screen holds the game as a phone pauses the app under it: no game time,
// no timer, no busy time-out; an ad that never closes is taken off after AdDisplayTimeOut.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MediationHarness.h"
#include "mediation/NoActivityAdScript.h"

namespace {

using medtest::Layer;

// Steps frames (held ones too) until `done`, at most `frames`.
bool StepUntil(Layer& layer, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        layer.Frame();
    }
    return done();
}

bool LastClosed(Layer& layer) {
    const auto& h = layer.overlays().FullscreenHistory();
    return !h.empty() && h.back().closedAt.has_value();
}

struct ShowCase {
    const char* name;
    std::function<void(Layer&)> show;
    const char* title;
    bool keepsPacingTimer;  // a paid rewarded video restarts it
};

const ShowCase kShows[] = {
    {"AdmobInterstitial", [](Layer& l) { l.ads->ShowIntersitial(InterstitialType::Admob, false, false); },
     "AdMob interstitial", true},
    {"MaxInterstitial", [](Layer& l) { l.ads->ShowIntersitial(InterstitialType::Mediation, false, false); },
     "MAX interstitial", true},
    {"RewardedVideo", [](Layer& l) { l.ads->ShowRewardedVideo(VideoType::GiveCoins, "hold"); }, "MAX rewarded video",
     false},
    {"AppOpen", [](Layer& l) { l.ads->ShowAppOpen(); }, "AdMob app open ad", true},
};

class AdHold : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdHold, NoGameTimeNorTimerRunsWhileTheAdIsUp) {
    const ShowCase& c = GetParam();
    Layer layer(R"({"overlays": {"adDuration": 5}})", [](Layer& l) {
        l.sdkManager->gameObject()->AddComponent<NoActivityAdScript>();
        l.ads->NoActivityTimer = 1000;
    });
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    const auto* idle = layer.sdkManager->gameObject()->GetComponent<NoActivityAdScript>();
    ASSERT_NE(idle, nullptr);
    const double game0 = layer.w->time().time, real0 = layer.w->time().unscaledTime, sdk0 = layer.hub().Now();
    const float pacing0 = layer.ads->AdTimeExtra, idle0 = idle->_idleTime;

    c.show(layer);
    ASSERT_TRUE(StepUntil(layer, [&] { return layer.overlays().OpenFullscreen() != nullptr; }, 30));
    EXPECT_EQ(layer.overlays().OpenFullscreen()->content.title, c.title);
    ASSERT_TRUE(StepUntil(layer, [&] { return LastClosed(layer); }, 1000));

    // Five seconds of ad on the SDKs' clock; the game moved by the frames around it only.
    EXPECT_GE(layer.hub().Now() - sdk0, 5.0);
    EXPECT_LT(layer.w->time().time - game0, 0.2);
    EXPECT_LT(layer.w->time().unscaledTime - real0, 0.2);
    EXPECT_LT(idle->_idleTime - idle0, 0.2f);
    if (c.keepsPacingTimer) {
        EXPECT_GT(layer.ads->AdTimeExtra, pacing0 - 0.2f);
    }

    // Afterwards the game runs again.
    layer.Run(2);
    EXPECT_GT(layer.w->time().time - game0, 1.9);
    EXPECT_FALSE(SDKManager::IsAdShowing);
}

INSTANTIATE_TEST_SUITE_P(Shows, AdHold, ::testing::ValuesIn(kShows), [](const auto& info) { return info.param.name; });

// The idle ad counts idle game time only: an ad the player sat through does not bring the
// next one early.
TEST(AdHoldTimers, TheIdleAdDoesNotCountTheTimeAnAdWasUp) {
    Layer layer(R"({"overlays": {"adDuration": 30}})", [](Layer& l) {
        l.sdkManager->gameObject()->AddComponent<NoActivityAdScript>();
        l.ads->NoActivityTimer = 20;
    });
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    ASSERT_TRUE(StepUntil(layer, [&] { return LastClosed(layer); }, 3000));
    layer.Run(3);
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), 1u) << "an idle ad came early";
    const auto* idle = layer.sdkManager->gameObject()->GetComponent<NoActivityAdScript>();
    EXPECT_LT(idle->_idleTime, 20.0f);
    // Still idle, it comes once 20 s of game have passed without input.
    ASSERT_TRUE(layer.RunUntil([&] { return layer.overlays().FullscreenHistory().size() == 2u; }, 20));
}

// The busy time-out is for a show that never reached the screen: an ad the player keeps up for
// longer is not cut short, and closing it is no return from the background (no app-open on top).
TEST(AdHoldTimers, ALongAdIsNoReturnFromTheBackground) {
    Layer layer(R"({"overlays": {"adDuration": 200}})", [](Layer& l) { l.sdkManager->ShowTimeOut = 20; });
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    ASSERT_EQ(layer.sdkManager->AppOpenCallBack, AdCallBack::Loaded);
    layer.ads->ShowRewardedVideo(VideoType::GiveCoins, "long");
    ASSERT_TRUE(StepUntil(layer, [&] { return LastClosed(layer); }, 200 * 60 + 120));
    layer.Run(3);
    EXPECT_FALSE(medtest::LogHas("has not called back in 20 s"));
    ASSERT_EQ(layer.overlays().FullscreenHistory().size(), 1u) << layer.overlays().FullscreenHistory().back().content.title;
    EXPECT_EQ(layer.rec->rewarded.size(), 1u);
    EXPECT_FALSE(SDKManager::IsAdShowing);
}

// An ad that never closes holds the game until AdDisplayTimeOut, is then taken off the screen
// (logged), and the game and the ads go on.
TEST(AdHoldTimers, AnAdThatNeverClosesIsTakenOffAfterItsTimeOut) {
    Layer layer(R"({"overlays": {"adDuration": 100000}})", [](Layer& l) {
        l.sdkManager->ShowTimeOut = 20;
        l.sdkManager->AdDisplayTimeOut = 60;
    });
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    ASSERT_TRUE(StepUntil(layer, [&] { return layer.overlays().OpenFullscreen() != nullptr; }, 30));
    const double game0 = layer.w->time().time, sdk0 = layer.hub().Now();
    ASSERT_TRUE(StepUntil(layer, [&] { return layer.hub().Now() - sdk0 > 50; }, 60 * 60));
    EXPECT_NE(layer.overlays().OpenFullscreen(), nullptr);
    EXPECT_LT(layer.w->time().time - game0, 0.1);
    EXPECT_TRUE(SDKManager::IsAdShowing);
    EXPECT_FALSE(medtest::LogHas("has not called back"));

    ASSERT_TRUE(StepUntil(layer, [&] { return LastClosed(layer); }, 20 * 60));
    EXPECT_NEAR(layer.hub().Now() - sdk0, 60, 0.5);
    EXPECT_TRUE(medtest::LogHas("has been on screen for 60 s without closing; taking it off the screen"));
    layer.Run(3);
    EXPECT_FALSE(SDKManager::IsAdShowing);
    EXPECT_GT(layer.w->time().time - game0, 2.9);
    const auto before = layer.overlays().FullscreenHistory().size();
    layer.ads->ShowIntersitial(InterstitialType::Admob, false, false);
    layer.Run(1);
    EXPECT_EQ(layer.overlays().FullscreenHistory().size(), before + 1);
}

// The menu asks for its app-open ad a few seconds ahead; a mission started meanwhile is not
// covered by it. Without a mission it shows.
TEST(AdHoldTimers, TheMenusAppOpenAdIsNotShownOnceAMissionHasStarted) {
    for (const bool startMission : {false, true}) {
        SCOPED_TRACE(startMission ? "mission started" : "still in the menu");
        Layer layer;
        ASSERT_TRUE(layer.Start());
        layer.Run(3);
        ASSERT_EQ(layer.sdkManager->AppOpenCallBack, AdCallBack::Loaded);
        layer.ads->AppOpenForMainMenu(true, 1.5f);
        if (startMission) layer.ads->SendLevel_Start(1, "normal");
        layer.Run(3);
        EXPECT_EQ(layer.overlays().FullscreenHistory().size(), startMission ? 0u : 1u);
    }
}

}  // namespace
