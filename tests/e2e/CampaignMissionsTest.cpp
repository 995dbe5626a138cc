// End to end over the campaign beyond the first five missions: the bot, at its quick pace, wins
// each of them on several seeds, starting from a save that has just finished the mission before
// it, and each reused mission at the first number past the authored list that plays it. A
// mission's own check while it is being authored (--gtest_filter); the whole campaign at a
// player's pace is WholeCampaignTest. Release build only, as that one.
#include <gtest/gtest.h>

#include <iostream>
#include <utility>

#include "AutoplayBot.h"
#include "CampaignGame.h"
#include "LongRun.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "combat/FiringSystem.h"
#include "combat/PlayerMovemet.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "mission/GameSceneData_Script.h"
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
    Played p;
    {
        auto world = e2e::StartCampaignGame(dir, mission, static_cast<uint64_t>(seed));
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

// Missions 6 to 40.
class CampaignMission : public ::testing::TestWithParam<int> {};

TEST_P(CampaignMission, BotWinsItOnThreeSeeds) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();
    const int mission = GetParam();
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Played p = PlayMission(mission, seed);
        ASSERT_LE(mission, p.authored) << "mission " << mission << " is not in the authored list";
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
    std::pair<int, int> n{0, 0};
    {
        auto world = e2e::StartCampaignGame(dir, 1);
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
    ASSERT_LT(index, reused) << "reused mission " << index << " is not in the reused list";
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


// Where the player rig stands once a mission has started: mission 17 moves it from the canyon
// rim to the helicopter's door; the mission before it keeps the environment's own position.
TEST(CampaignViewpoint, OnlyMissionSeventeenPlaysFromTheHelicopter) {
    struct Row { int mission; const char* expected; } rows[] = {{16, "Env16_MallCarPark/PlayerPos"},
                                                                {17, "HeliViewpoint17"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mission);
        const auto dir = testing_support::MakeTempDir("e2e-viewpoint");
        {
            auto world = e2e::StartCampaignGame(dir, r.mission);
            for (int i = 0; i < 120; ++i) world->Frame(1.0f / 60.0f);
            engine::GameObject* player = world->Find("Player");
            engine::GameObject* expected = world->Find(r.expected);
            ASSERT_TRUE(player && expected);
            EXPECT_LT(glm::distance(player->transform()->position(), expected->transform()->position()), 1e-3f);
            if (engine::GameObject* rim = world->Find("Env17_Canyon/PlayerPos")) {
                // The viewpoint is somewhere else than the rim, or the row shows nothing.
                EXPECT_GT(glm::distance(expected->transform()->position(), rim->transform()->position()), 5.0f);
            }
        }
        std::filesystem::remove_all(dir);
    }
}

// Mission 19: a shot that hits the captured pilot fails the mission and flies the view to him,
// stopping short of him; the defeat screen follows.
TEST(CampaignFollowCamera, HittingThePilotInMissionNineteenFliesTheViewToHim) {
    const auto dir = testing_support::MakeTempDir("e2e-followcam");
    {
        auto world = e2e::StartCampaignGame(dir, 19);
        for (int i = 0; i < 120; ++i) world->Frame(1.0f / 60.0f);
        GameSceneData_Script* gsd = GameSceneData_Script::instance.get();
        engine::GameObject* pilot = world->Find("Env19_Airfield/Geometry/Captive/Pilot");
        engine::GameObject* camera = world->Find("Player/Look/MainCamera");
        ASSERT_TRUE(gsd && pilot && camera);
        PlayerMovemet* pm = gsd->PlayerMovenet_Script.get();
        ASSERT_TRUE(pm && pm->firingSystem);
        const engine::Vec3 eye = camera->transform()->position();
        const engine::Vec3 chest = pilot->transform()->position() + engine::Vec3(0, 1.2f, 0);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(eye, glm::normalize(chest - eye), hit, 200.0f));
        ASSERT_EQ(hit.collider->gameObject(), pilot) << "the pilot is not in the open from the tower";
        pm->firingSystem->ShootDamage(hit, 10, 10);
        EXPECT_TRUE(gsd->MissionOver);
        for (int i = 0; i < 60 * 4; ++i) world->Frame(1.0f / 60.0f);
        const float away = glm::distance(camera->transform()->position(), pilot->transform()->position());
        EXPECT_GT(away, 3.0f);
        EXPECT_LT(away, 5.0f);
        EXPECT_TRUE(gsd->DefeatScreen && gsd->DefeatScreen->activeInHierarchy());
        EXPECT_FALSE(gsd->VictoryScreen && gsd->VictoryScreen->activeInHierarchy());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
