// The splash: loading bar, first-launch values and launch counters, the wait for the mediation
// layer, the privacy panel and the load of the level scene.
#include "SplashHarness.h"
#include "mediation/NoActivityAdScript.h"
#include "mission/SavedProgress.h"

namespace splashtest {
namespace {

using engine::Prefs::GetFloat;
using engine::Prefs::GetInt;

TEST(Splash, FirstLaunchFillsTheBarWaitsForTheLayerThenAsksForThePrivacyPolicy) {
    SplashWorld s;
    Splash* splash = s.splash();
    ASSERT_TRUE(splash && splash->LoadingImage);
    EXPECT_FALSE(s.PanelShown());

    // First-launch values and the counted launch, written when the splash starts.
    s.Frame();
    const std::pair<const char*, int> written[] = {{"Init", 1}, {"Level", 0}, {"Cash", 0}, {"RateUs", 0},
                                                  {"PrivacyPolicy", 0}, {"Music", 1}, {"Vibration", 1},
                                                  {"UserCounter", 1}, {"_#GAME_ON_VALUE_", 0}};
    for (const auto& [key, value] : written) EXPECT_EQ(GetInt(key, -99), value) << key;
    EXPECT_FLOAT_EQ(GetFloat("Sensitivity", -1), 0.45f);
    EXPECT_EQ(GetInt("ShowAdsOnRetry_OnLevel_0", -99), 0);

    // The bar fills at LoadingSpeed (0.5 per second in the scene).
    s.Run(1.0);
    EXPECT_NEAR(splash->LoadingImage->fillAmount, 0.5f, 0.03f);
    EXPECT_FALSE(splash->IsFinishedLoading);
    ASSERT_TRUE(s.RunUntil([&] { return splash->IsFinishedLoading; }, 1.5));
    EXPECT_FLOAT_EQ(splash->LoadingImage->fillAmount, 1.0f);

    // Full bar, layer up: only then the panel, and no level before it is accepted.
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 15));
    EXPECT_EQ(s.manager()->AllSDKInitialized, InitializationProcess::Successfull);
    s.Run(2);
    EXPECT_FALSE(s.LevelLoaded());

    ASSERT_TRUE(engine::UI::Click(s.w.world(), kAccept));
    EXPECT_EQ(GetInt("PrivacyPolicy"), 1);
    ASSERT_TRUE(s.RunUntil([&] { return s.LevelLoaded(); }, 1));
    // The layer came along; the splash did not.
    EXPECT_EQ(s.w->FindObjectOfType<Splash>(), nullptr);
    ASSERT_TRUE(CustomAdsScript::Instance && SDKManager::Instance);
    EXPECT_NE(s.w->Find("TidewellMediation/Analytics"), nullptr);
    EXPECT_EQ(GetInt("UserCounter"), 1);  // one launch, one count
}

TEST(Splash, LaterLaunchesOnlyCountAndGoStraightToTheLevelOnceAccepted) {
    SplashWorld s;
    ASSERT_TRUE(s.ReachLevel(20));
    engine::Prefs::SetInt("Cash", 700);
    engine::Prefs::SetInt("Level", 3);

    s.Relaunch();
    ASSERT_TRUE(s.RunUntil([&] { return s.LevelLoaded() || s.PanelShown(); }, 20));
    EXPECT_TRUE(s.LevelLoaded());
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(GetInt("UserCounter"), 2);
    EXPECT_EQ(GetInt("_#GAME_ON_VALUE_"), 1);
    EXPECT_EQ(GetInt("Cash"), 700);  // the first-launch values are not written again
    EXPECT_EQ(GetInt("Level"), 3);
}

TEST(Splash, APlayerWhoNeverAcceptedSeesThePanelOnEveryLaunch) {
    SplashWorld s;
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 20));
    for (int launch = 2; launch <= 3; ++launch) {
        s.Relaunch();
        ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown() || s.LevelLoaded(); }, 20)) << launch;
        EXPECT_TRUE(s.PanelShown());
        EXPECT_FALSE(s.LevelLoaded());
        EXPECT_EQ(GetInt("UserCounter"), launch);
    }
}

// The player reads the privacy panel: the idle-time interstitial waits until it is accepted.
TEST(Splash, NoIdleInterstitialOverThePrivacyPanel) {
    SplashWorld s;
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 20));
    NoActivityAdScript* idle = s.w->FindObjectOfType<NoActivityAdScript>();
    ASSERT_TRUE(idle && CustomAdsScript::Instance);
    CustomAdsScript::Instance->NoActivityTimer = 2;
    s.Run(5);
    EXPECT_FALSE(idle->_isIdle);
    EXPECT_TRUE(CustomAdsScript::Instance->BlockIdleAd);
    ASSERT_TRUE(engine::UI::Click(s.w.world(), kAccept));
    s.Run(0.5);
    EXPECT_FALSE(CustomAdsScript::Instance->BlockIdleAd);
}

TEST(Splash, AcceptPressedTwiceLoadsTheLevelOnce) {
    SplashWorld s;
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 20));
    s.splash()->Accept();
    s.splash()->Accept();
    s.Frame();
    int loads = 0;
    for (const auto& scene : s.w->scenes()) loads += scene.name == kLevel;
    EXPECT_EQ(loads, 1);
}

TEST(Splash, ThePanelLinkOpensThePrivacyPolicyPage) {
    SplashWorld s;
    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 20));
    ASSERT_TRUE(engine::UI::Click(s.w.world(), "SplashCanvas/PrivacyPolicy/Panel/Link"));
    ASSERT_EQ(s.device->openedUrls().size(), 1u);
    EXPECT_NE(s.device->openedUrls()[0].find("privacy"), std::string::npos);
    EXPECT_TRUE(s.PanelShown());  // the link does not accept
}

}  // namespace
}  // namespace splashtest
