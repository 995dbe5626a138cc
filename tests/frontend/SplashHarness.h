/*
 * Plays a launch from the splash to the level by stepping frames. Constructing SplashWorld boots
 * one launch under a JSON profile; RunUntil then does the waiting for the other helpers, and
 * ReachLevel adds the accept click to it. Relaunch boots the next launch in the same object. Scene
 * names and ad flags are static, so Boot sets what it needs each time and the destructor puts the
 * scene names back.
 */
#pragma once
// A headless world that starts the game from the real splash scene on the SDK stand-ins, with
// the level scene pointed at a tiny fixture.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "analytics/AnalyticsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceService.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/Splash.h"
#include "frontend/SplashModule.h"
#include "mediation/AdMobAds.h"
#include "mediation/ConnectivityModule.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/MaxAds.h"
#include "mediation/MediationModule.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "mission/MissionScenes.h"
#include "sdk/HeadlessOverlayHost.h"
#include "sdk/Json.h"
#include "sdk/Profile.h"

namespace splashtest {

inline const char* kLevel = "splash_level";
inline const char* kPanel = "SplashCanvas/PrivacyPolicy";
inline const char* kAccept = "SplashCanvas/PrivacyPolicy/Panel/Accept";

// One named profile of tests/fixtures/sdk/splash_faults.json, as JSON text.
inline std::string FaultProfile(const std::string& name) {
    std::ifstream in(std::string(SNIPER_FIXTURES_DIR) + "/sdk/splash_faults.json");
    const sdk::Json all = sdk::Json::parse(in);
    return all.at(name).dump();
}

struct SplashWorld {
    testing_support::TestWorld w;
    SdkService* service = nullptr;
    engine::DeviceService* device = nullptr;

    explicit SplashWorld(const std::string& profileJson = "{}") { Boot(profileJson); }
    ~SplashWorld() {
        // Controller is restored too, though Boot leaves it alone, because a test may have pointed
        // it at another scene.
        MissionScenes::Level = "All_Evns";
        MissionScenes::Controller = "Controller";
    }

    // Builds the services and loads the splash scene, as the app does at launch.
    void Boot(const std::string& profileJson) {
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        engine::RegisterAudioTypes();
        RegisterFrontendTypes();  // the sound service the splash holds
        RegisterMediationTypes();
        RegisterConnectivityTypes();
        RegisterAnalyticsTypes();
        RegisterSplashTypes();
        // These statics outlive the world: a banner or show left over from an earlier test or
        // launch would still count in this one.
        CustomAdsScript::ShowAppOpenOnlyOnce = false;
        SDKManager::IsAdShowing = false;
        SDKManager::PendingShowChecks = 0;
        AdMobAds::SimpleBannerIsShowing = AdMobAds::SqaureBannerIsShowing = false;
        MaxAds::SimpleBannerIsShowing = MaxAds::SqaureBannerIsShowing = false;
        MissionScenes::Level = kLevel;
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::UIService>());
        // The world takes ownership; the raw pointers are set anew by Boot on each relaunch.
        service = w->AddService(std::make_unique<SdkService>(sdk::Profile::Parse(profileJson, "splash-test-profile.json"), ""));
        device = w->AddService(std::make_unique<engine::DeviceService>(w.world()));
        device->SetSystemMemorySize(4096);
        device->SetUrlOpener([](const std::string&) {});
        // Clearing before the scene loads drops earlier tests' messages but keeps what the splash
        // logs while it starts.
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        // ASSERT_TRUE needs a void function, so it could not stand in the constructor. It leaves
        // only Boot: the test's own body still runs after a failed load.
        ASSERT_TRUE(w->LoadSceneNow("Splash"));
    }

    // The next launch on the same store.
    void Relaunch(const std::string& profileJson = "{}") {
        w.Restart();
        Boot(profileJson);
    }

    sdk::SdkHub& hub() { return service->Hub(); }
    sdk::HeadlessOverlayHost& overlays() { return *hub().Headless(); }
    Splash* splash() { return w->FindObjectOfType<Splash>(); }
    SDKManager* manager() { return SDKManager::Instance.get(); }

    bool LevelLoaded() { return w->FindScene(kLevel) != nullptr && w->Find("SplashLevelMarker") != nullptr; }
    bool PanelShown() {
        engine::GameObject* p = w->Find(kPanel);
        return p && p->activeInHierarchy();
    }

    void Frame() { w.Step(1); }
    // Checks `done` before each frame and again before giving up at the deadline. With 0 seconds
    // it is checked once and no frame runs. The limit is in unscaled time, so a changed time scale
    // does not stretch it.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = w->time().unscaledTime + seconds;
        while (!done()) {
            if (w->time().unscaledTime >= end) return false;
            Frame();
        }
        return true;
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // Runs the splash to its end: accepts the panel if it comes up; true once the level is in.
    bool ReachLevel(double seconds) {
        // `seconds` limits only the wait for the panel or the level; the load after the click has
        // 1 s of its own, so ReachLevel(70) can take about 71 s.
        if (!RunUntil([&] { return LevelLoaded() || PanelShown(); }, seconds)) return false;
        if (PanelShown() && !engine::UI::Click(w.world(), kAccept)) return false;
        return RunUntil([&] { return LevelLoaded(); }, 1);
    }
};

}  // namespace splashtest
