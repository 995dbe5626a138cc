// End to end over the campaign beyond the first five missions: the bot wins each of them on
// several seeds, starting from a save that has just finished the mission before it.
#include <gtest/gtest.h>

#include <iostream>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mission/LevelHolder.h"

namespace {

struct Played {
    std::vector<autoplay::MissionReport> reports;
    int authored = 0;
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
            if (LevelHolder* h = LevelHolder::instance.get()) p.authored = static_cast<int>(h->LevelEvnOns.size());
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
        }
    }
    std::filesystem::remove_all(dir);
    return p;
}

// Missions 6 onwards, as far as the authored list goes.
class CampaignMission : public ::testing::TestWithParam<int> {};

TEST_P(CampaignMission, BotWinsItOnThreeSeeds) {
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

INSTANTIATE_TEST_SUITE_P(Missions, CampaignMission, ::testing::Range(6, 36));

}  // namespace
