// Every SDK failing, then never answering, in turn, then all at once: the layer always finishes
// its start-up (an SDK that does not answer in time counts as failed), the splash reaches the
// level scene and the game's ad and analytics calls go on working.
#include "SplashHarness.h"
#include "combat/CombatModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioModule.h"
#include "engine/render/RenderModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"
#include "mission/MissionModule.h"
#include "progression/ProgressionModule.h"

namespace splashtest {
namespace {

using IP = InitializationProcess;
using Status = IP (*)(const SDKManager&);

struct FaultCase {
    const char* profile;  // name in tests/fixtures/sdk/splash_faults.json
    Status timedOut;      // the status of the SDK that times out; null when nothing times out
    IP after = IP::Failed;  // what it reads once the start-up is over
};

IP Firebase(const SDKManager& m) { return m.FirebaseInitialized.load(); }
IP Admob(const SDKManager& m) { return m.AdmobIsInitialized; }
IP Max(const SDKManager& m) { return m.MaxMediationIsInitialized; }
IP Remote(const SDKManager& m) { return m.RemoteValuesFetched; }
IP Consent(const SDKManager& m) { return m.GDPRInitialization; }

const FaultCase kCases[] = {
    {"ga_fails", nullptr},
    {"ga_times_out", nullptr},  // the remote-config fetch gives up after its attempts
    {"firebase_fails", nullptr},
    {"firebase_times_out", Firebase},
    {"admob_fails", nullptr},
    {"admob_times_out", Admob},
    {"max_fails", nullptr},
    {"max_times_out", Max},
    {"remote_init_fails", nullptr},
    {"remote_signin_fails", nullptr},
    {"remote_fetch_fails", nullptr},
    {"remote_init_times_out", Remote},
    {"remote_signin_times_out", Remote, IP::Successfull},  // as after a failed sign-in, the fetch still runs
    {"remote_fetch_times_out", Remote},
    {"consent_fails", nullptr},
    {"consent_times_out", Consent},
    {"consent_form_load_never", Consent},
    {"ga_fetch_huge", nullptr},  // its attempts are capped
    {"appmetrica_fails", nullptr},
    {"adjust_fails", nullptr},
    {"offline", nullptr},
    {"ping_never_answers", nullptr},
    {"android_unavailable", nullptr},
    {"all_fail", nullptr},
    {"all_time_out", Firebase},
};

class SplashFaultMatrix : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SplashFaultMatrix, ReachesTheLevelWhateverTheSdksDo) {
    const FaultCase& c = GetParam();
    SplashWorld s(FaultProfile(c.profile));

    ASSERT_TRUE(s.ReachLevel(70)) << "stuck on the splash";
    SDKManager* m = s.manager();
    ASSERT_TRUE(m && CustomAdsScript::Instance);
    EXPECT_EQ(m->AllSDKInitialized, IP::Successfull);
    if (c.timedOut) {
        EXPECT_EQ(c.timedOut(*m), c.after) << Name(c.timedOut(*m));
        EXPECT_TRUE(engine::Log::CapturedContains("did not answer within 10 s"));
    }

    // The game goes on using the layer: level events, a rewarded video, an interstitial, banners.
    CustomAdsScript& ads = *CustomAdsScript::Instance;
    const auto fullscreenBefore = s.overlays().FullscreenHistory().size();
    ads.SendLevel_Start(1, "normal");
    ads.ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
    ads.ShowRewardedVideo(VideoType::GiveCoins, "splash_fault_matrix");
    s.Run(4);
    ads.ShowIntersitial(InterstitialType::Mediation, false, true);
    s.Run(4);
    ads.SendLevel_EndWin("normal");
    s.Run(1);

    const bool videoShown = s.overlays().FullscreenHistory().size() > fullscreenBefore;
    bool toasted = false;
    for (const auto& t : s.overlays().Toasts()) toasted |= t.text == "No Video Available";
    const bool bridgeDown = !s.hub().GetProfile().android.available;
    EXPECT_TRUE(videoShown || toasted || bridgeDown) << "the rewarded request was lost";
    EXPECT_EQ(s.overlays().OpenFullscreen(), nullptr);  // nothing left on screen
    EXPECT_FALSE(SDKManager::IsAdShowing);
    EXPECT_TRUE(s.LevelLoaded());
}

INSTANTIATE_TEST_SUITE_P(Faults, SplashFaultMatrix, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.profile); });

// Offline at launch: once the layer has started the watcher puts up the no-internet dialog,
// and the splash still goes on to the level.
TEST(SplashOffline, TheNoInternetDialogComesUpOnlyAfterTheLayerStarted) {
    SplashWorld s(FaultProfile("offline"));
    ASSERT_TRUE(s.RunUntil([&] { return s.manager()->AllSDKInitialized == IP::Successfull; }, 30));
    EXPECT_TRUE(s.overlays().Dialogs().empty());
    ASSERT_TRUE(s.ReachLevel(5));
    // The first check waits TimeCheckAterTime (5 s) from the watcher's start.
    ASSERT_TRUE(s.RunUntil([&] { return !s.overlays().Dialogs().empty(); }, 5));
    EXPECT_EQ(s.overlays().Dialogs()[0].content.title, "No Internet Connection");
    EXPECT_TRUE(s.LevelLoaded());
}


// Every SDK failing at once: the player still gets from the splash into a mission and starts it.
TEST(SplashAllFailing, TheMissionStillStartsFromTheSplash) {
    SplashWorld s(FaultProfile("all_fail"));
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    RegisterCombatTypes();
    RegisterMissionTypes();
    RegisterProgressionTypes();
    RegisterFrontendTypes();
    s.w->AddService(std::make_unique<engine::AnimationService>());
    LevelStartScript::StartGameOnce = false;
    MissionScenes::Level = "mission_levels";
    MissionScenes::Controller = "mission_controller";

    ASSERT_TRUE(s.RunUntil([&] { return s.PanelShown(); }, 40));
    ASSERT_TRUE(engine::UI::Click(s.w.world(), kAccept));
    ASSERT_TRUE(s.RunUntil([&] { return GameSceneData_Script::instance && GameSceneData_Script::instance->mainMenu; }, 5));
    s.Frame();
    MainMenuHnadler* menu = GameSceneData_Script::instance->mainMenu.get();
    menu->StartGame();
    ASSERT_TRUE(s.RunUntil([&] { return menu->IsGamePlayUIShown; }, 5));
    s.Run(3);  // the menu's app-open request and the banner find no ads; nothing breaks
    EXPECT_TRUE(GameSceneData_Script::instance);
    EXPECT_FALSE(SDKManager::IsAdShowing);
    LevelStartScript::StartGameOnce = false;
}

}  // namespace
}  // namespace splashtest
