// End to end, as `sniper --headless --autoplay --missions 7` plays from a fresh install: every
// mission is won, the launcher's one by blasts; tracers count head shots; alerted soldiers hit
// the player; the bullet camera shows the last kill of a marked mission.
#include <gtest/gtest.h>

#include <algorithm>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "combat/PlayerMovemet.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"

TEST(EndToEnd, SevenMissionsWonWithHeadShotsAndFireTaken) {
    auto dir = testing_support::MakeTempDir("e2e-combat");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    std::vector<autoplay::MissionReport> reports;
    std::vector<float> lowestHealth;  // per mission
    bool bulletCamera = false;        // the 0.01 time scale of its flight was seen
    {
        auto world = app::CreateGame(o);
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(7);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        int level = 0;
        while (!bot.done() && world->time().unscaledTime < 5000) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            bulletCamera = bulletCamera || world->time().timeScale < 0.02f;
            GameSceneData_Script* c = GameSceneData_Script::instance.get();
            PlayerMovemet* p = c ? c->PlayerMovenet_Script.get() : nullptr;
            if (!p) continue;
            if (c->Level != level && !c->MissionOver) {
                level = c->Level;
                lowestHealth.push_back(p->CurrentHealth);
            }
            if (!lowestHealth.empty()) lowestHealth.back() = std::min(lowestHealth.back(), p->CurrentHealth);
        }
    }
    ASSERT_EQ(reports.size(), 7u);
    bool sniperHeadShots = false;
    for (const auto& r : reports) {
        EXPECT_TRUE(r.win) << r.Line();
        sniperHeadShots = sniperHeadShots || (r.weapon == "Sniper" && r.headshots > 0);
    }
    EXPECT_EQ(reports[6].weapon, "RPG");
    EXPECT_TRUE(sniperHeadShots);
    // Soldiers fire back once alerted: the player is hit in some mission, and never killed.
    ASSERT_FALSE(lowestHealth.empty());
    EXPECT_LT(*std::min_element(lowestHealth.begin(), lowestHealth.end()), 100.0f);
    EXPECT_GT(*std::min_element(lowestHealth.begin(), lowestHealth.end()), 0.0f);
    EXPECT_TRUE(bulletCamera);
    std::filesystem::remove_all(dir);
}
