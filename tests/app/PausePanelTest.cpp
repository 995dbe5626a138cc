// The settings panel in both roles, on the real content from the splash: the stored settings it
// shows and switches, the pause at a tenth of the speed, the restarts and the Escape key.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/PauseKey.h"
#include "combat/FiringSystem.h"
#include "enemies/AiBulletScript.h"
#include "enemies/AiScript.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceService.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Assets.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "frontend/MainMenuHnadler.h"
#include "frontend/SettingScript.h"
#include "frontend/SoundManagerScript.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "mission/GameSceneData_Script.h"

namespace {

// Plays the game from the splash through the menu into a mission, mostly by clicking interface
// objects by path, and checks the results in the stored settings, the panel's images, the time
// scale, the sound records and the SDK log. Each test builds its own Game, which returns with the
// main menu up. The same panel serves two roles, so a test of the pause role calls StartMission
// first. Restarts reload the level, so controller, menu and panel are fetched anew through the
// accessors and not kept across a reload.
constexpr const char* kPanel = "MenuCanvas/MainMenu/Settings";
// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kCard = "MenuCanvas/MainMenu/Settings/Card/";

// Owns the data folder and the world that stores into it; building one runs the splash until the
// menu is active.
struct Game {
    std::filesystem::path dir = testing_support::MakeTempDir("pause");
    std::unique_ptr<engine::World> world;

    // A fresh install whose store is then given `values` before the splash runs.
    explicit Game(std::initializer_list<std::pair<const char*, int>> values = {}) {
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        for (auto& [key, v] : values) engine::Prefs::SetInt(key, v);
        // Set after the caller's values, so it is 1 whatever they contain.
        engine::Prefs::SetInt("PrivacyPolicy", 1);
        EXPECT_TRUE(world->LoadSceneNow("Splash"));
        // EXPECT is used because gtest's ASSERT macros do not work in a constructor. A failure
        // here is recorded and the test body still runs.
        EXPECT_TRUE(RunUntil([&] { return Menu() && Menu()->gameObject()->activeInHierarchy(); }, 60));
        Step(10);
    }
    ~Game() {
        // The world goes before the folder it keeps its data in.
        world.reset();
        std::filesystem::remove_all(dir);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // The limit is in unscaled time, so waiting while the game is paused at a tenth takes no
        // longer. The condition is tested before the first frame: if it already holds, no frame
        // runs.
        const double end = world->time().unscaledTime + seconds;
        while (!done()) {
            if (world->time().unscaledTime >= end) return false;
            Step();
        }
        return true;
    }
    bool Click(const std::string& path) { return engine::UI::Click(*world, path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = world->Find(path);
        return o && o->activeInHierarchy();
    }
    GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
    // Each accessor passes a missing link on as null, from controller to menu to panel, so wait
    // conditions can test the menu while a scene is still loading.
    MainMenuHnadler* Menu() { return Controller() ? Controller()->mainMenu.get() : nullptr; }
    SettingScript* Panel() { return Menu() ? Menu()->settingScript.get() : nullptr; }
    engine::SilentAudioBackend* Audio() { return world->GetService<engine::AudioService>()->recorder(); }

    // Start, then wait for the gameplay interface (the panel's pause role).
    void StartMission() {
        // A failed ASSERT leaves this method alone, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(Click("MenuCanvas/MainMenu/Panel/StartButton"));
        ASSERT_TRUE(RunUntil([&] { return Menu()->IsGamePlayUIShown; }, 5));
        Step();
    }
    // Max interstitials shown so far.
    int InterstitialsShown() {
        int n = 0;
        // Callbacks are logged beside the calls, so they are left out to count one show once.
        // Callers compare two readings, because the total covers the whole run.
        for (const auto& e : world->GetService<SdkService>()->Hub().Log().Events())
            n += !e.callback && e.sdk == "max" && e.name == "ShowInterstitial";
        return n;
    }
};

TEST(PausePanel, TheSettingsRoleShowsSaveAndAnOddVibrationValueReadsOffThenTurnsOn) {
    // 2 is neither off nor on: the panel shows OFF, the first click stores 1 and the second stores
    // 0.
    Game g({{"Vibration", 2}});
    ASSERT_TRUE(g.Click("MenuCanvas/MainMenu/Panel/SettingsButton"));
    ASSERT_TRUE(g.Shown(kPanel));
    EXPECT_TRUE(g.Shown(std::string(kCard) + "SaveButton"));
    EXPECT_FALSE(g.Shown(std::string(kCard) + "ResumeButton"));
    EXPECT_FALSE(g.Shown(std::string(kCard) + "RestartButton"));
    EXPECT_TRUE(g.Shown(std::string(kCard) + "Title"));
    EXPECT_FALSE(g.Shown(std::string(kCard) + "PauseTitle"));
    SettingScript* p = g.Panel();
    EXPECT_EQ(p->VibrationToggleButton->sprite, p->OFF);
    EXPECT_EQ(p->MusicToggleButton->sprite, p->ON);
    EXPECT_FLOAT_EQ(p->SensitivitySlider->value(), 0.45f);  // the first launch's value
    ASSERT_TRUE(g.Click(std::string(kCard) + "Vibration/Toggle"));
    EXPECT_EQ(engine::Prefs::GetInt("Vibration"), 1);
    EXPECT_EQ(p->VibrationToggleButton->sprite, p->ON);
    ASSERT_TRUE(g.Click(std::string(kCard) + "Vibration/Toggle"));
    EXPECT_EQ(engine::Prefs::GetInt("Vibration"), 0);
    p->SensitivitySlider->SetValue(0.8f);
    // The slider's value is stored as it changes; the Save button has not been clicked yet.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity"), 0.8f);
    ASSERT_TRUE(g.Click(std::string(kCard) + "SaveButton"));
    EXPECT_FALSE(g.Shown(kPanel));
    EXPECT_TRUE(g.Shown("MenuCanvas/MainMenu/Panel"));
}

TEST(PausePanel, TheGraphicsRowShowsTheStoredQualityAndCyclesThroughTheTiers) {
    Game g({{"Quality", 7}});  // a value no tier has reads as Auto
    ASSERT_TRUE(g.Click("MenuCanvas/MainMenu/Panel/SettingsButton"));
    const std::string button = std::string(kCard) + "Graphics/Button";
    ASSERT_TRUE(g.Shown(button));
    EXPECT_EQ(g.Panel()->QualityText->text, "AUTO");
    // The order is Auto, Low, Medium, High and back to Auto. Starting from the stored 7, the first
    // click gives 1 and not 8, because the unknown value counts as Auto.
    for (auto [stored, shown] : {std::pair{1, "LOW"}, {2, "MEDIUM"}, {3, "HIGH"}, {0, "AUTO"}}) {
        ASSERT_TRUE(g.Click(button));
        EXPECT_EQ(engine::Prefs::GetInt("Quality"), stored);
        EXPECT_EQ(g.Panel()->QualityText->text, shown);
    }
}

TEST(PausePanel, MusicOffSilencesShotsAndClicksAndOnRestoresExactlyFullVolume) {
    Game g;
    ASSERT_TRUE(g.Click("MenuCanvas/MainMenu/Panel/SettingsButton"));
    ASSERT_TRUE(g.Click(std::string(kCard) + "Music/Toggle"));
    EXPECT_EQ(engine::Prefs::GetInt("Music"), 0);
    EXPECT_EQ(g.Panel()->MusicToggleButton->sprite, g.Panel()->OFF);
    ASSERT_TRUE(g.Click(std::string(kCard) + "SaveButton"));  // clicks, unheard
    g.StartMission();
    SoundManagerScript* s = SoundManagerScript::I.get();
    auto* gun = g.world->FindObjectOfType<FiringSystem>(true);
    ASSERT_TRUE(s && gun);
    gun->GunSound(s->SnipperGunSound);
    g.Step(2);
    // Music off mutes the listener and does not hold sounds back, so both clips must have a
    // record, each with volume 0. The click comes from the menu and the shot from the call above.
    for (const char* clip : {"sfx_click", "sfx_sniper_shot"}) {
        const engine::PlayRecord* r = g.Audio()->Last(clip);
        ASSERT_NE(r, nullptr) << clip;
        EXPECT_EQ(r->listenerVolume, 0.0f) << clip;
    }
    EXPECT_EQ(g.Audio()->listenerVolume(), 0.0f);  // the music plays on, unheard
    // The handler is called directly because the panel is closed during the mission.
    g.Panel()->MusicToggleButtonOnClick();
    EXPECT_EQ(engine::Prefs::GetInt("Music"), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    // The listener's own volume is right at once; the audio backend is checked after a frame has
    // carried it over.
    g.Step();
    EXPECT_EQ(g.Audio()->listenerVolume(), 1.0f);
}

TEST(PausePanel, PauseHidesThePlayersInterfaceAndRunsTheGameAtATenth) {
    Game g;
    g.StartMission();
    EXPECT_TRUE(g.Panel()->UseAsPause);
    auto* bullet = g.world->InstantiateTemplate("EnemyBullet", {0, 1.5f, 0}, engine::Quat(1, 0, 0, 0));
    // One of the quay's patrol, on open ground (others stand on roofs).
    engine::GameObject* patrol = g.world->Find("Env01_Docks/Geometry/Enemies/Soldier 1");
    auto* soldier = patrol ? patrol->GetComponent<AiScript>() : nullptr;
    ASSERT_TRUE(bullet && soldier);
    // The target is 5000 units away, so the bullet is still on its way to it throughout both
    // measurements.
    engine::GameObject* goal = g.world->CreateObject("FarAway");
    goal->transform()->setPosition({0, 1.5f, 5000});
    bullet->GetComponent<AiBulletScript>()->targetTransform = goal->transform();
    auto* agent = soldier->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    soldier->setEnabled(false);  // walks only where sent, without its patrol's waits
    agent->speed = soldier->walkSpeed;  // a patrol resting at its walk point has stopped its agent
    // How far each goes in half a second of real time; the soldier walks back and forth.
    float side = 1;
    // Returns how far bullet and soldier moved during 30 frames. The side flips on each call, so
    // the soldier is sent 4 units one way at normal speed and 4 units back when paused, which
    // keeps both walks on the same ground. The goal is snapped to the navigation mesh within 3
    // units, so the agent gets a point it can stand on.
    auto travel = [&] {
        const engine::Vec3 b0 = bullet->transform()->position(), s0 = soldier->transform()->position();
        engine::NavMeshHit hit;
        side = -side;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(s0 + engine::Vec3(4 * side, 0, 0), hit, 3));
        agent->SetDestination(hit.position);
        g.Step(30);
        return std::pair{engine::math::Distance(bullet->transform()->position(), b0),
                         engine::math::Distance(soldier->transform()->position(), s0)};
    };
    // Five frames run before each of the two measurements, so both begin under like conditions.
    g.Step(5);
    const auto [bulletRun, soldierRun] = travel();
    ASSERT_TRUE(g.Click("ControlsCanvas/PauseButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_TRUE(g.Shown(kPanel));
    EXPECT_TRUE(g.Shown(std::string(kCard) + "ResumeButton"));
    EXPECT_TRUE(g.Shown(std::string(kCard) + "RestartButton"));
    EXPECT_FALSE(g.Shown(std::string(kCard) + "SaveButton"));
    EXPECT_TRUE(g.Shown(std::string(kCard) + "PauseTitle"));
    EXPECT_FALSE(g.Shown(std::string(kCard) + "Title"));
    for (auto& group : g.Controller()->PlayerUI) {
        EXPECT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(group->interactable);
    }
    g.Step(5);
    const auto [bulletPaused, soldierPaused] = travel();
    // The paused run may be off by a fifth of its expected value: after 10 units at full speed,
    // 0.8 to 1.2 pass.
    EXPECT_NEAR(bulletPaused, bulletRun * 0.1f, bulletRun * 0.02f);
    // A soldier who never moved would give 0 in both runs and satisfy the ratio check below, so a
    // real walk is required first. His margin is wider than the bullet's: a run of 2 units allows
    // 0.1 to 0.3.
    ASSERT_GT(soldierRun, 0.5f);
    EXPECT_NEAR(soldierPaused, soldierRun * 0.1f, soldierRun * 0.05f);
    ASSERT_TRUE(app::PressPauseKey(*g.world));  // Escape resumes
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(g.Shown(kPanel));
    for (auto& group : g.Controller()->PlayerUI) EXPECT_EQ(group->alpha, 1.0f);
    ASSERT_TRUE(app::PressPauseKey(*g.world));  // and pauses again
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
}

TEST(PausePanel, TheVibrationSwitchDecidesWhetherAShotPulses) {
    Game g;
    g.StartMission();
    auto* gun = g.world->FindObjectOfType<FiringSystem>(true);
    auto* device = g.world->GetService<engine::DeviceService>();
    ASSERT_TRUE(gun && device);
    // Compared as a difference, so pulses from before the first shot do not matter.
    const int before = device->vibrationCount();
    gun->SpawnSniperBullet();
    EXPECT_EQ(device->vibrationCount(), before + 1);
    g.Panel()->VibrationToggleButtonOnClick();  // off
    gun->SpawnSniperBullet();
    EXPECT_EQ(device->vibrationCount(), before + 1);
    EXPECT_EQ(g.Audio()->Count("sfx_sniper_shot"), 2);  // the shots still sound
}

TEST(PausePanel, EscapeOpensAndClosesTheMenusSettingsBeforeTheMissionRuns) {
    Game g;
    ASSERT_TRUE(app::PressPauseKey(*g.world));
    EXPECT_TRUE(g.Shown(kPanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // no pause in the menu
    ASSERT_TRUE(app::PressPauseKey(*g.world));
    EXPECT_FALSE(g.Shown(kPanel));
    EXPECT_TRUE(g.Shown("MenuCanvas/MainMenu/Panel"));
}

TEST(PausePanel, EachLevelAsksForTheAdOnItsFirstRestartOnly) {
    // The store counts from zero, so 6 is mission 7.
    Game g({{"Level", 6}});  // mission 7
    // Restarts the running mission through the panel and returns how many interstitials that one
    // restart showed. The mission must be the given one before and after, since a retry does not
    // move the player on.
    auto restart = [&](int mission) {
        EXPECT_EQ(g.Controller()->Level, mission);
        CustomAdsScript* ads = CustomAdsScript::Instance.get();
        // These two values are set again on every call, so that a restart without an ad is down to
        // the level's own flag and not to the pacing.
        ads->AdOnNextButton = true;
        ads->AdTimeExtra = -1;  // the pacing allows an ad now
        g.Step();
        const int before = g.InterstitialsShown();
        g.Panel()->RetryButton();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        g.Step(2);
        // The show waits on a connectivity check, then the ad runs its course.
        EXPECT_TRUE(g.RunUntil(
            [&] { return g.Menu() && SDKManager::PendingShowChecks == 0 && !SDKManager::IsAdShowing; }, 30));
        // Checked after the ad has finished, when the reloaded scene has its own controller.
        EXPECT_EQ(g.Controller()->Level, mission);
        g.Step(10);
        const int asked = g.InterstitialsShown() - before;
        return asked;
    };
    // The flag is stored per mission number: the first retry of 7 shows an ad and sets it, the
    // second finds it set. Mission 8 has its own key and gets an ad again.
    EXPECT_EQ(restart(7), 1);
    EXPECT_EQ(engine::Prefs::GetInt("ShowAdsOnRetry_OnLevel_7"), 1);
    EXPECT_EQ(restart(7), 0);
    engine::Prefs::SetInt("Level", 7);  // mission 8 next
    g.world->LoadScene("All_Evns");
    // LoadScene does not switch at once, so the wait is for the controller to report mission 8;
    // one that still reports 7 belongs to the scene being left.
    EXPECT_TRUE(g.RunUntil([&] { return g.Menu() && g.Controller()->Level == 8; }, 10));
    g.Step(10);
    EXPECT_EQ(restart(8), 1);
    EXPECT_EQ(engine::Prefs::GetInt("ShowAdsOnRetry_OnLevel_8"), 1);
}

TEST(PausePanel, TheRestartButtonReportsTheLevelAsLeftAndReloadsIt) {
    Game g;
    g.StartMission();
    ASSERT_TRUE(g.Click("ControlsCanvas/PauseButton"));
    ASSERT_TRUE(g.Click(std::string(kCard) + "RestartButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    bool left = false;
    // The log holds other events too, so one match anywhere is enough. The default "" lets events
    // without a result be read without an exception.
    for (const auto& e : g.world->GetService<SdkService>()->Hub().Log().AnalyticsEvents())
        left |= e.event == "level_finish" && e.params.value("result", "") == "leave";
    EXPECT_TRUE(left);
    g.Step(2);  // the old scene goes at the end of the frame
    // StartGamePlay being off shows that the level is back at its menu, waiting for Start, and not
    // running on.
    EXPECT_TRUE(g.RunUntil([&] { return g.Menu() && !g.Menu()->StartGamePlay; }, 10));
    EXPECT_EQ(g.Controller()->Level, 1);  // the same mission again
}

}  // namespace
