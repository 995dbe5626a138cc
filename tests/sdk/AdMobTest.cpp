/*
 * Runs the ad service against a headless hub whose JSON profile scripts what happens: fills,
 * latency, start-up result and whether a video is watched to the end. A test starts the hub,
 * requests an ad, and advances simulated time with RunFor, during which load results and ad events
 * are delivered. Checks made straight after a call therefore see the state before its callbacks.
 * Full-screen ads share one screen and pause the app, while banners are read from the headless
 * display.
 */
#include "sdk/admob/MobileAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkTestUtil.h"
#include "sdk/AppLifecycle.h"
#include "sdk/Network.h"
#include "sdk/SdkException.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/RewardedAd.h"

namespace {

using namespace sdk::admob;
using sdktest::RunFor;

class AdMob : public ::testing::Test {
protected:
    // The profile is fixed when the hub is built, so a test must pass its script here. Start-up is
    // not immediate either: a second of simulated time passes before the service counts as
    // initialised.
    void Start(const std::string& profile = "{}") {
        hub = std::make_unique<sdk::SdkHub>(sdktest::ProfileFrom(profile), "");
        hub->AdMob().Initialize({});
        RunFor(*hub, 1);
        ASSERT_TRUE(hub->AdMob().IsInitialized());
    }

    // Returns null when the load fails, adding the error code to errors if a list was given. The
    // callback refers to locals of this function, so the result must arrive within the one second
    // run here; a test with a longer latency makes its request directly.
    template <class Ad>
    std::shared_ptr<Ad> Load(const std::string& unit, std::vector<int>* errors = nullptr) {
        std::shared_ptr<Ad> loaded;
        auto cb = [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError> e) {
            if (e && errors) errors->push_back(e->GetCode());
            loaded = ad;
        };
        if constexpr (std::is_same_v<Ad, RewardedAd>) {
            hub->AdMob().LoadRewardedAd(unit, {}, cb);
        } else {
            hub->AdMob().LoadInterstitial(unit, {}, cb);
        }
        RunFor(*hub, 1);
        return loaded;
    }

    std::unique_ptr<sdk::SdkHub> hub;
};

TEST_F(AdMob, FillSequenceFailsTwiceThenFills) {
    // Each request takes the next entry, so the first two loads report no fill and the third gets
    // an ad.
    Start(R"({"admob": {"interstitial": {"fill": [false, false, true]}}})");
    std::vector<int> errors;
    EXPECT_FALSE(Load<InterstitialAd>(sdktest::kAdMobInterstitial, &errors));
    EXPECT_FALSE(Load<InterstitialAd>(sdktest::kAdMobInterstitial, &errors));
    auto ad = Load<InterstitialAd>(sdktest::kAdMobInterstitial, &errors);
    EXPECT_EQ(errors, (std::vector<int>{3, 3}));  // no fill
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
}

TEST_F(AdMob, LoadResultsArriveAfterTheLatencyInsideTick) {
    Start(R"({"admob": {"interstitial": {"loadLatency": 2}}})");
    bool loaded = false;
    hub->AdMob().LoadInterstitial(sdktest::kAdMobInterstitial, {}, [&](auto ad, auto) { loaded = ad != nullptr; });
    // The two runs bracket the 2 s latency, at 1.9 and 2.1 s.
    RunFor(*hub, 1.9);
    EXPECT_FALSE(loaded);
    RunFor(*hub, 0.2);
    EXPECT_TRUE(loaded);
}

TEST_F(AdMob, LoadErrorsForBadUnitsAndNoNetwork) {
    Start();
    std::vector<int> errors;
    Load<InterstitialAd>("ca-app-pub-123/456", &errors);
    // The unit is valid this time, so the second code comes from the lost connection alone.
    hub->Net().SetReachability(sdk::Reachability::NotReachable);
    Load<InterstitialAd>(sdktest::kAdMobInterstitial, &errors);
    EXPECT_EQ(errors, (std::vector<int>{1, 2}));  // invalid request, network error

    // This hub is never initialised. The request does not throw but reports through its callback,
    // with code 0.
    sdk::SdkHub fresh(sdk::Profile::Defaults(), "");
    // Three outcomes stay apart: empty means the callback never ran, -1 means it ran without an
    // error, and anything else is the error code.
    std::optional<int> code;
    fresh.AdMob().LoadInterstitial(sdktest::kAdMobInterstitial, {}, [&](auto, auto e) { code = e ? e->GetCode() : -1; });
    RunFor(fresh, 1);
    EXPECT_EQ(code, 0);  // not initialised
}

// A failed start throws from Initialize itself, whereas a silent one returns normally and never
// calls back, even after 30 s. A caller that waits for the callback has to cope with both.
TEST(AdMobStart, FailureThrowsAndNeverNeverCompletes) {
    sdk::SdkHub failing(sdktest::ProfileFrom(R"({"admob": {"startup": "failure"}})"), "");
    EXPECT_THROW(failing.AdMob().Initialize({}), sdk::SdkException);

    sdk::SdkHub silent(sdktest::ProfileFrom(R"({"admob": {"startup": "never"}})"), "");
    bool done = false;
    silent.AdMob().Initialize([&](const InitializationStatus&) { done = true; });
    RunFor(silent, 30);
    EXPECT_FALSE(done);
    EXPECT_FALSE(silent.AdMob().IsInitialized());
}

TEST_F(AdMob, RewardedVideoClosedEarlyPaysNothing) {
    // The list is used up one showing at a time: the first video is closed early, the second
    // watched to the end. Both last 2 s, so the check at 1 s finds the ad up and the one at 3 s
    // finds it gone.
    Start(R"({"admob": {"rewarded": {"watchedToEnd": [false, true]}}, "overlays": {"adDuration": 2}})");
    std::vector<std::string> events;
    auto watch = [&] {
        auto ad = Load<RewardedAd>(sdktest::kAdMobRewarded);
        EXPECT_TRUE(ad);
        if (!ad) return;
        ad->OnAdFullScreenContentClosed += [&] { events.push_back("closed"); };
        ad->OnAdPaid += [&](const AdValue&) { events.push_back("paid"); };
        ad->Show([&](const Reward&) { events.push_back("reward"); });
        RunFor(*hub, 1);
        EXPECT_TRUE(hub->App().IsPaused());  // a full-screen ad backgrounds the game
        RunFor(*hub, 2);
        EXPECT_FALSE(hub->App().IsPaused());
    };
    watch();
    // Ad revenue comes with the showing and does not depend on the reward. Game code must pay the
    // player on the reward event, since "paid" and "closed" also arrive for a video that was cut
    // short.
    EXPECT_EQ(events, (std::vector<std::string>{"paid", "closed"}));
    events.clear();
    watch();
    EXPECT_EQ(events, (std::vector<std::string>{"paid", "reward", "closed"}));
}

TEST_F(AdMob, AnAdShowsOnceAndNeverOverAnother) {
    Start(R"({"overlays": {"adDuration": 5}})");
    auto first = Load<InterstitialAd>(sdktest::kAdMobInterstitial);
    auto second = Load<InterstitialAd>(sdktest::kAdMobInterstitial);
    ASSERT_TRUE(first && second);
    std::vector<int> failures;
    first->OnAdFullScreenContentFailed += [&](const AdError& e) { failures.push_back(e.GetCode()); };
    second->OnAdFullScreenContentFailed += [&](const AdError& e) { failures.push_back(e.GetCode()); };
    first->Show();
    // The ad is used up by the call to Show, before any time has passed.
    EXPECT_FALSE(first->CanShowAd());
    second->Show();  // the first is still up
    // Six seconds outlast the 5 s ad, so the next attempt fails because the ad is spent and not
    // because the screen is taken. Hence code 0 for the overlap and then code 1 for the repeat.
    RunFor(*hub, 6);
    first->Show();   // already shown
    RunFor(*hub, 1);
    EXPECT_EQ(failures, (std::vector<int>{0, 1}));
    ASSERT_EQ(hub->Headless()->FullscreenHistory().size(), 1u);
}

TEST_F(AdMob, DestroyedAdRaisesNothing) {
    Start();
    auto ad = Load<InterstitialAd>(sdktest::kAdMobInterstitial);
    ASSERT_TRUE(ad);
    bool opened = false;
    ad->OnAdFullScreenContentOpened += [&] { opened = true; };
    ad->Show();
    // The opened event has not been delivered yet when Destroy is called, and destroying the ad
    // drops it.
    ad->Destroy();
    RunFor(*hub, 3);
    EXPECT_FALSE(opened);
    // The screen must still be released, or the hub would stay busy and no later ad could show.
    EXPECT_FALSE(hub->FullscreenBusy());  // its screen still closed
}

TEST_F(AdMob, BannerHiddenWhenLoadedEarnsNothingUntilShown) {
    Start();
    auto view = hub->AdMob().CreateBannerView(sdktest::kAdMobBanner, AdSize::Banner(), AdPosition::Bottom);
    int paid = 0;
    // Hiding from inside the loaded event takes effect before the banner earns, so a banner
    // preloaded this way costs no impression.
    view->OnBannerAdLoaded += [&] { view->Hide(); };
    view->OnAdPaid += [&](const AdValue& v) {
        ++paid;
        EXPECT_EQ(v.value, 200);
    };
    view->LoadAd({});
    RunFor(*hub, 1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(hub->Headless()->VisibleBanners().empty());

    // A position set while hidden is kept and applies once the banner shows, which the anchor
    // check below confirms.
    view->SetPosition(AdPosition::Top);
    view->Show();
    RunFor(*hub, 1);
    // Hiding and showing the same loaded ad again must not count as a second impression.
    view->Hide();
    view->Show();
    RunFor(*hub, 1);
    EXPECT_EQ(paid, 1);  // once per loaded ad
    ASSERT_EQ(hub->Headless()->VisibleBanners().size(), 1u);
    EXPECT_EQ(hub->Headless()->VisibleBanners().begin()->second.anchor, sdk::BannerAnchor::TopCenter);
    view->Destroy();
    // Destroy takes the banner off the display at once, with no time run in between.
    EXPECT_TRUE(hub->Headless()->VisibleBanners().empty());
}

}  // namespace
