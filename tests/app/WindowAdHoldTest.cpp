// In the window, a full-screen ad holds the game until the player closes it, and one that
// would never close is taken off the window's overlay after the display time-out.
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "app/WindowOverlayHost.h"
#include "engine/core/World.h"
#include "mediation/SdkService.h"
#include "sdk/Profile.h"
#include "sdk/SdkHub.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"

namespace {

const char* kUnit = "ca-app-pub-3940256099942544/1033173712";

struct WindowAds {
    app::WindowOverlayHost host;  // outlives the world, as in the app
    testing_support::TestWorld w;
    SdkService* service = nullptr;
    std::shared_ptr<sdk::admob::InterstitialAd> ad;

    explicit WindowAds(const char* profile) {
        service = w->AddService(std::make_unique<SdkService>(sdk::Profile::Parse(profile, "window-ads.json"), "", &host));
        sdk::SdkHub& hub = service->Hub();
        hub.AdMob().Initialize([](const sdk::admob::InitializationStatus&) {});
        w.Step(30);
        hub.AdMob().LoadInterstitial(kUnit, {}, [this](auto loaded, auto) { ad = loaded; });
        w.Step(30);
    }
};

TEST(WindowAdHold, TheGameStandsStillUntilThePlayerClosesTheAd) {
    WindowAds a(R"({"overlays": {"adDuration": 3}})");
    ASSERT_TRUE(a.ad);
    a.ad->Show();
    a.w.Step(1);
    const double game0 = a.w->time().time, real0 = a.w->time().unscaledTime;
    a.w.Step(600);  // ten seconds with the ad up
    EXPECT_EQ(a.w->time().time, game0);
    EXPECT_EQ(a.w->time().unscaledTime, real0);
    ASSERT_NE(a.host.layer().TopAd(), nullptr);
    EXPECT_GE(a.service->Hub().Now() - real0, 9.9);
    ASSERT_TRUE(a.host.layer().Back());  // its close button shows after 3 s
    a.w.Step(2);
    EXPECT_GT(a.w->time().time, game0);
    EXPECT_FALSE(a.service->Hub().FullscreenBusy());
}

TEST(WindowAdHold, AnAdThatNeverClosesIsTakenOffTheWindow) {
    WindowAds a(R"({"overlays": {"adDuration": 100000}})");
    ASSERT_TRUE(a.ad);
    a.ad->Show();
    a.w.Step(1);
    const double game0 = a.w->time().time;
    a.w.Step(299 * 60);
    EXPECT_NE(a.host.layer().TopAd(), nullptr);
    EXPECT_EQ(a.w->time().time, game0);
    a.w.Step(2 * 60);
    EXPECT_EQ(a.host.layer().TopAd(), nullptr);
    EXPECT_FALSE(a.service->Hub().FullscreenBusy());
    EXPECT_GT(a.w->time().time, game0);
}

}  // namespace
