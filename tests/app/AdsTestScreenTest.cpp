// The mediation test screen (scene "AdsTest"): live statuses from the first frame, buttons once
// the layer has started, and every button's request reaching the SDK log on disk.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "mediation/TestAdsScript.h"

namespace {

// Boots the whole game headless on a temporary data folder and opens the AdsTest scene. A test
// gets the frames, the texts on screen, the SDK hub and the log on disk from here. The load is
// checked with EXPECT because gtest's ASSERT macros cannot be used in a constructor.
struct Screen {
    std::filesystem::path dir = testing_support::MakeTempDir("adstest");
    std::unique_ptr<engine::World> world;

    Screen() {
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        // Capture starts after CreateGame and the buffer is emptied before the scene loads, so
        // CapturedContains answers for the scene and not for the start-up.
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        EXPECT_TRUE(world->LoadSceneNow("AdsTest"));
    }
    ~Screen() {
        // The world goes first: the folder may be removed only once nothing is left that writes
        // into it.
        world.reset();
        std::filesystem::remove_all(dir);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
    }
    // The limit counts the world's unscaled time, not wall time. The condition is tested before
    // each frame, so one that already holds costs no frame, and it is tested once more after the
    // last frame before giving up.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = world->time().unscaledTime + seconds;
        while (!done()) {
            if (world->time().unscaledTime >= end) return false;
            Step();
        }
        return true;
    }
    bool ButtonsShown() {
        engine::GameObject* b = world->Find("AdsTestCanvas/Buttons");
        return b && b->activeInHierarchy();
    }
    // The path must name an existing object with a Text component; nothing here checks for null.
    std::string Text(const char* path) { return world->Find(path)->GetComponent<engine::Text>()->text; }
    sdk::SdkHub& Hub() { return world->GetService<SdkService>()->Hub(); }
    // Both values are statics of SDKManager, so they are not tied to this Screen. A show check
    // still pending counts as busy even while no ad is up.
    bool Idle() { return !SDKManager::IsAdShowing && SDKManager::PendingShowChecks == 0; }
    // <data-dir>/sdk-events.jsonl as written so far.
    std::vector<nlohmann::json> SdkFileLines() {
        // Reads the file from its start at each call. A file not yet there gives an empty list,
        // while a half-written line would make parse throw.
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "sdk-events.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST(AdsTestScreen, StatusesUpdateFromTheStartWhileTheButtonsWaitForTheLayer) {
    Screen s;
    s.Step();
    EXPECT_FALSE(s.ButtonsShown());
    const std::string first = s.Text("AdsTestCanvas/Status/Initialization");
    // rfind with position 0 can match only at the start of the text, so a result of 0 means it
    // begins with this label.
    EXPECT_EQ(first.rfind("FireBase: ", 0), 0u) << first;
    EXPECT_NE(first.find("\nGDPR: "), std::string::npos);
    EXPECT_NE(s.Text("AdsTestCanvas/Status/Loads").find("\nAdmobRewardedCallBack Remote: "), std::string::npos);
    EXPECT_EQ(s.Text("AdsTestCanvas/Status/Timer").rfind("Timer: ", 0), 0u);
    // The statuses move on before the layer is done.
    ASSERT_TRUE(s.RunUntil([&] { return s.Text("AdsTestCanvas/Status/Initialization") != first; }, 10));
    EXPECT_FALSE(s.ButtonsShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.ButtonsShown(); }, 60));
    // The first pair of brackets returns a callable, the second one calls it.
    EXPECT_TRUE(CustomAdsScript::Instance->IsPluginInitialized()());
    EXPECT_TRUE(engine::Log::CapturedContains("Time Created"));
    EXPECT_EQ(s.Text("AdsTestCanvas/Status/Initialization").find("None"), std::string::npos);
}

TEST(AdsTestScreen, TheRewardedTestPaysNothingButReportsTheVideo) {
    Screen s;
    ASSERT_TRUE(s.RunUntil([&] { return s.ButtonsShown(); }, 60));
    s.Step(600);  // the loads settle
    const int cash = engine::Prefs::GetInt("Cash");
    ASSERT_TRUE(engine::UI::Click(*s.world, "AdsTestCanvas/Buttons/ShowRewarded"));
    // Idle() may still hold right after the click. Without these frames RunUntil could return at
    // once, before the ad has begun.
    s.Step(2);
    ASSERT_TRUE(s.RunUntil([&] { return s.Idle(); }, 60));
    // About two more seconds, so that a payout arriving after the ad closes would still show in
    // Cash.
    s.Step(120);
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), cash);
    bool reported = false;
    // value() falls back to an empty string, so a rewarded_video event without a videotype is
    // passed over instead of throwing.
    for (const auto& e : s.Hub().Log().AnalyticsEvents())
        reported |= e.event == "rewarded_video" && e.params.value("videotype", "") == "TestIsWorking";
    EXPECT_TRUE(reported);
}

TEST(AdsTestScreen, EveryButtonsRequestReachesTheSdkLog) {
    Screen s;
    ASSERT_TRUE(s.RunUntil([&] { return s.ButtonsShown(); }, 60));
    s.Step(600);
    struct Case { const char* button; const char* sdk; const char* call; };
    // The last column need only be part of the logged name: "Show" also accepts "ShowBanner". The
    // rows run in order on one Screen, so HideBanner comes after the rows that ask for a banner.
    const Case cases[] = {
        {"ShowAppOpen", "admob", "Show"},
        {"ShowBanner", "max", "ShowBanner"},
        {"ShowSqaureBanner", "admob", "Show"},
        {"ShowBothBanner", "max", "ShowBanner"},
        {"HideBanner", "max", "HideBanner"},
        {"AdmobIntersitial", "admob", "Interstitial"},
        {"MAXIntersitial", "max", "ShowInterstitial"},
        {"GAValueIntersitiaModeTest", "max", "ShowInterstitial"},
        {"GAValueIntersitialTimeTest", "max", "ShowInterstitial"},
        {"AdmobVideo", "admob", "Rewarded"},
        {"MAXVideo", "max", "ShowRewardedAd"},
        {"ShowRewarded", "max", "ShowRewardedAd"},
        {"ResetConsentParameters", "consent", "Reset"},
    };
    for (const Case& c : cases) {
        CustomAdsScript::Instance->AdTimeExtra = -1;  // pacing allows the timed interstitials
        s.Step();
        // Marks where this button's lines begin. With 40 lines in the file before the click, the
        // search below starts at index 40 and ignores what earlier buttons asked for.
        const size_t before = s.SdkFileLines().size();
        ASSERT_TRUE(engine::UI::Click(*s.world, std::string("AdsTestCanvas/Buttons/") + c.button)) << c.button;
        s.Step(2);
        EXPECT_TRUE(s.RunUntil([&] { return s.Idle(); }, 60)) << c.button;
        const auto lines = s.SdkFileLines();
        std::string calls;
        bool found = false;
        for (size_t i = before; i < lines.size(); ++i) {
            // The list is const, and operator[] on const JSON must not be given a missing key, so
            // lines without a call are skipped first.
            if (!lines[i].contains("call")) continue;
            const std::string sdk = lines[i]["sdk"], name = lines[i]["call"];
            calls += sdk + "." + name + " ";
            found |= sdk == c.sdk && name.find(c.call) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.button << " asked for: " << calls;
        // Calls that trail in during this second are written before the next round takes its line
        // count, so they are not credited to the next button.
        s.Step(60);
    }
}

}  // namespace
