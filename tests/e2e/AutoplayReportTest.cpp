// The bot's mission line tells what the result screen paid. Mission 3's last kill is shown by
// the bullet camera, whose head shot lands after the mission has ended: the line still counts it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AutoplayBot.h"
#include "CampaignGame.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "mission/GameSceneData_Script.h"
#include "progression/MissionCompleteScript.h"

namespace {

TEST(AutoplayReport, HeadShotsAreThoseTheVictoryScreenPaidForALateOneIncluded) {
    const auto dir = testing_support::MakeTempDir("e2e-report");
    std::vector<autoplay::MissionReport> reports;
    float paidHeadShots = -1, atMissionEnd = -1, paidCash = -1, base = 0;
    {
        auto world = e2e::StartCampaignGame(dir, 3);
        autoplay::AutoplayBot bot(1);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < 900) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            GameSceneData_Script* c = GameSceneData_Script::instance.get();
            if (c && c->MissionOver && atMissionEnd < 0) atMissionEnd = c->TotalHeadShots;
            if (MissionCompleteScript* v = c ? c->missionCompleteScript.get() : nullptr; v && v->TotalReward > 0) {
                paidHeadShots = v->TotalHeadShot;
                paidCash = v->TotalReward;
                base = v->RewardGained;
            }
        }
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(reports.size(), 1u);
    const auto& r = reports[0];
    SCOPED_TRACE(r.Line());
    ASSERT_TRUE(r.win);
    ASSERT_GT(paidHeadShots, 0);
    EXPECT_GT(paidHeadShots, atMissionEnd) << "no head shot came after the mission ended";
    EXPECT_EQ(r.headshots, static_cast<int>(std::lround(paidHeadShots)));
    EXPECT_FLOAT_EQ(paidCash, base + 25.0f * static_cast<float>(r.headshots));  // what was paid
}

}  // namespace
