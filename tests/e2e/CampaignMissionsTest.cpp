// End to end over the campaign beyond the first five missions: the bot, at its quick pace, wins
// each of them on several seeds, starting from a save that has just finished the mission before
// it, and each reused mission at the first number past the authored list that plays it. A mission's own check while it is being authored (--gtest_filter); the whole campaign at a
// player's pace is WholeCampaignTest. Release build only, as that one.
#include <gtest/gtest.h>

#include <iostream>
#include <utility>

#include "AutoplayBot.h"
#include "LongRun.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"

namespace {

struct Played {
    std::vector<autoplay::MissionReport> reports;
    int authored = 0;
    int reusedPlayed = -1;  // which of the reused list played, when one did
};

Played PlayMission(int mission, int seed) {
    const auto dir = testing_support::MakeTempDir("e2e-campaign");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.seed = static_cast<uint64_t>(seed);
    Played p;
    {
        auto world = app::CreateGame(o);
        engine::Prefs::SetInt("Level", mission - 1);
        EXPECT_TRUE(world->LoadSceneNow("All_Evns"));
        autoplay::AutoplayBot bot(1);
        bot.onMission = [&](const autoplay::MissionReport& r) { p.reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < 900) {
            if (LevelHolder* h = LevelHolder::instance.get()) {
                p.authored = static_cast<int>(h->LevelEvnOns.size());
                for (size_t i = 0; i < h->RandomLevelEvnOns.size() && p.reports.empty(); ++i)
                    if (LevelStartScript* env = h->RandomLevelEvnOns[i].get(); env && env->gameObject()->activeSelf())
                        p.reusedPlayed = static_cast<int>(i);
            }
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
        }
    }
    std::filesystem::remove_all(dir);
    return p;
}

// Missions 6 to 40, as far as the authored list goes.
class CampaignMission : public ::testing::TestWithParam<int> {};

TEST_P(CampaignMission, BotWinsItOnThreeSeeds) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const int mission = GetParam();
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played p = PlayMission(mission, seed);
        if (p.authored > 0 && mission > p.authored) GTEST_SKIP() << "mission " << mission << " is not authored yet";
        ASSERT_EQ(p.reports.size(), 1u);
        const auto& r = p.reports[0];
        std::cout << r.Line() << std::endl;
        EXPECT_EQ(r.mission, mission) << r.Line();
        EXPECT_TRUE(r.win) << r.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, CampaignMission, ::testing::Range(6, 41));

// Lengths of the authored and the reused lists, as the level scene holds them.
std::pair<int, int> ListLengths() {
    const auto dir = testing_support::MakeTempDir("e2e-campaign");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    std::pair<int, int> n{0, 0};
    {
        auto world = app::CreateGame(o);
        EXPECT_TRUE(world->LoadSceneNow("All_Evns"));
        if (LevelHolder* h = LevelHolder::instance.get())
            n = {static_cast<int>(h->LevelEvnOns.size()), static_cast<int>(h->RandomLevelEvnOns.size())};
    }
    std::filesystem::remove_all(dir);
    return n;
}

// The reused missions, each by the first mission number past the authored list that plays it.
class ReusedMission : public ::testing::TestWithParam<int> {};

TEST_P(ReusedMission, BotWinsItOnThreeSeeds) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const int index = GetParam();
    const auto [authored, reused] = ListLengths();
    ASSERT_GT(reused, 0);
    if (index >= reused) GTEST_SKIP() << "reused mission " << index << " is not authored yet";
    int level = authored;
    while (level % reused != index) ++level;
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played p = PlayMission(level + 1, seed);
        ASSERT_EQ(p.reports.size(), 1u);
        const auto& r = p.reports[0];
        std::cout << r.Line() << std::endl;
        EXPECT_EQ(p.reusedPlayed, index) << r.Line();
        EXPECT_TRUE(r.win) << r.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, ReusedMission, ::testing::Range(0, 5));

}  // namespace
