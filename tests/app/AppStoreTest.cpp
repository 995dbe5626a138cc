/*
 * Checks the saved preferences as files on disk, across separate runs of the game world. Each test
 * works in its own temporary directory: a world opens the store there, preferences are written
 * through the static Prefs calls, and the world's scope ends before the directory is read again.
 * One test reads the result through the dump tool, the other starts from a damaged store and
 * reopens the recovered one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DumpStore.h"
#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

using namespace engine;

TEST(AppStore, DumpPrintsEveryKeySortedWithItsType) {
    auto dir = testing_support::MakeTempDir("app-dump");
    {
        // The inner scope destroys this world, and with it the open store, before DumpStore reads
        // the directory.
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
    EXPECT_EQ(keys, (std::vector<std::string>{"Cash", "Level", "Sensitivity"}));
    EXPECT_EQ(j["Cash"]["type"], "int");
    EXPECT_EQ(j["Cash"]["value"], 1610);
    EXPECT_EQ(j["Sensitivity"]["type"], "float");
    std::filesystem::remove_all(dir);
}

TEST(AppStore, GarbageStoreIsMovedAsideAndTheGameRuns) {
    auto dir = testing_support::MakeTempDir("app-garbage");
    {
        std::ofstream f(dir / "progress.db", std::ios::binary);
        // Repeatable junk: the low byte runs 0, 239, 222 and so on, and passes through all 256
        // values 16 times in the 4096 bytes.
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
    }
    {
        testing_support::TestWorld w(dir);
        // The fallback comes back, so nothing was read out of the junk.
        EXPECT_EQ(Prefs::GetInt("Level", -5), -5);
        EXPECT_TRUE(w->store().RecoveredFromBrokenFile());
        Prefs::SetInt("Level", 1);
        w.Step(10);
    }
    bool movedAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir))
        movedAside |= e.path().filename().string().rfind("progress.db.broken-", 0) == 0;
    EXPECT_TRUE(movedAside);
    testing_support::TestWorld again(dir);
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    std::filesystem::remove_all(dir);
}
