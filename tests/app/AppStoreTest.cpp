/*
 * Takes the progress store through being written, damaged, recovered and opened again, and checks
 * what DumpStore prints of it. Each test has its own temporary folder holding progress.db. Where a
 * store is reopened, the first world or game lives in an inner block and is gone by then, so the
 * values read later come from the disk and not from memory. Prefs is called only while a world or
 * game is alive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DumpStore.h"
#include "app/GameSetup.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "mediation/SdkService.h"
#include "sdk/HeadlessOverlayHost.h"

using namespace engine;

TEST(AppStore, DumpPrintsEveryKeySortedWithItsType) {
    auto dir = testing_support::MakeTempDir("app-dump");
    {
        testing_support::TestWorld w(dir);
        Prefs::SetInt("Level", 3);
        Prefs::SetInt("Cash", 1610);
        Prefs::SetFloat("Sensitivity", 0.45f);
        w.Step();
    }
    std::ostringstream out;
    ASSERT_EQ(DumpStore(dir, out), 0);
    auto j = nlohmann::json::parse(out.str());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // The whole list is compared, so a key of the store's own turning up in the dump would fail
    // the test as well.
    EXPECT_EQ(keys, (std::vector<std::string>{"Cash", "Level", "Sensitivity"}));
    EXPECT_EQ(j["Cash"]["type"], "int");
    EXPECT_EQ(j["Cash"]["value"], 1610);
    EXPECT_EQ(j["Sensitivity"]["type"], "float");
    std::filesystem::remove_all(dir);
}

TEST(AppStore, GarbageStoreIsMovedAsideAndTheGameRuns) {
    auto dir = testing_support::MakeTempDir("app-garbage");
    {
        // The garbage is the same on every run: 7919 & 0xff is 239, so the bytes go 0, 239, 222
        // and so on, repeating after 256.
        std::ofstream f(dir / "progress.db", std::ios::binary);
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
    }
    {
        testing_support::TestWorld w(dir);
        // Getting the fallback of -5 back shows that no Level was read out of the garbage.
        EXPECT_EQ(Prefs::GetInt("Level", -5), -5);
        EXPECT_TRUE(w->store().RecoveredFromBrokenFile());
        Prefs::SetInt("Level", 1);
        w.Step(10);
    }
    bool movedAside = false;
    // Only the start of the name is compared, as the part after the last dash is not fixed here.
    for (auto& e : std::filesystem::directory_iterator(dir))
        movedAside |= e.path().filename().string().rfind("progress.db.broken-", 0) == 0;
    EXPECT_TRUE(movedAside);
    testing_support::TestWorld again(dir);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    std::filesystem::remove_all(dir);
}

namespace {

// Gives an empty list when there is no hub or when its overlay host is not the headless one: the
// pointer cast then yields null instead of throwing. The texts are copied, so the list does not
// depend on the host.
std::vector<std::string> ToastsShown() {
    std::vector<std::string> texts;
    auto* hub = SdkService::CurrentHub();
    if (!hub) return texts;
    if (auto* headless = dynamic_cast<sdk::HeadlessOverlayHost*>(&hub->Overlays()))
        for (const auto& t : headless->Toasts()) texts.push_back(t.text);
    return texts;
}

}  // namespace

// A store whose "Init" row was the damaged one (rows out of key order, found by fuzzing): its keys
// are recovered, the launch is not taken for a first one, and the player is told on screen.
TEST(AppStore, RecoveredProgressIsKeptAndThePlayerIsToldOnce) {
    auto dir = testing_support::MakeTempDir("app-key-order");
    std::filesystem::copy_file(SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store/key-order.db", dir / "progress.db");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    {
        auto game = app::CreateGame(o);
        ASSERT_TRUE(game->LoadSceneNow("Splash"));
        for (int i = 0; i < 120; ++i) game->Frame(1.0f / 60.0f);
        EXPECT_EQ(Prefs::GetInt("Init"), 1);
        EXPECT_EQ(Prefs::GetInt("Level"), 5) << "the first-launch step did not reset the recovered level";
        EXPECT_EQ(Prefs::GetInt("Cash"), 3720);
        EXPECT_EQ(Prefs::GetInt("$SniperIndexVal_0"), 1);
        const auto toasts = ToastsShown();
        // This has to be an ASSERT, since the next line reads toasts[0].
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_NE(toasts[0].find("Saved progress was damaged"), std::string::npos) << toasts[0];
    }
    {
        auto game = app::CreateGame(o);
        ASSERT_TRUE(game->LoadSceneNow("Splash"));
        for (int i = 0; i < 60; ++i) game->Frame(1.0f / 60.0f);
        EXPECT_EQ(Prefs::GetInt("Level"), 5);
        // The counter goes up by one a launch, so 3 after these two means that 1 was recovered
        // from the damaged file.
        EXPECT_EQ(Prefs::GetInt("UserCounter"), 3) << "two more launches counted on the recovered store";
        EXPECT_TRUE(ToastsShown().empty()) << "nothing to tell at a clean launch";
    }
    std::filesystem::remove_all(dir);
}

TEST(AppStore, DumpOfADamagedStorePrintsWhatWasRecovered) {
    auto dir = testing_support::MakeTempDir("app-dump-damaged");
    std::filesystem::copy_file(SNIPER_FIXTURES_DIR "/../../fuzz/regressions/store/key-order.db", dir / "progress.db");
    std::ostringstream out;
    // No game has opened this folder, so the recovery happens within DumpStore itself.
    ASSERT_EQ(DumpStore(dir, out), 0);
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j.size(), 80u);
    EXPECT_EQ(j["Level"]["value"], 5);
    std::filesystem::remove_all(dir);
}
