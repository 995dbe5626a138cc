// End to end with the characters and vehicles beyond soldiers: missions 1 and 2 with their cut
// scenes, and fixture levels of armed cars and boats, the boss helicopter, target characters, a
// walker group and a drop trap, each played by the bot through the touch controls and the real
// controller scene.
#include <gtest/gtest.h>

#include "AutoplayBot.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/Registration.h"
#include "enemies/NpcBoat.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionScenes.h"

namespace {

TEST(EndToEnd, BotWinsEveryFixtureLevelWithVehiclesTargetsWalkersAndTraps) {
    const auto dir = testing_support::MakeTempDir("e2e-scenarios");
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    options.contentDir = SNIPER_CONTENT_DIR;
    app::RegisterAllTypes();
    engine::World::Config config;
    config.contentDir = options.contentDir;
    config.extraContentDirs = {SNIPER_FIXTURES_DIR};
    config.dataDir = dir;
    std::vector<autoplay::MissionReport> reports;
    bool bossAlert = false;
    int boatsSeen = 0, boatsAiming = 0;  // boats find the player by its tag
    MissionScenes::Level = "scenario_levels";
    {
        auto world = std::make_unique<engine::World>(config);
        app::SetUpGame(*world, options);
        ASSERT_TRUE(world->LoadSceneNow(MissionScenes::Level));
        autoplay::AutoplayBot bot(5);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < 1500) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            if (auto* c = GameSceneData_Script::instance.get(); c && c->ALertObj && c->ALertObj->activeSelf())
                if (auto* t = c->ALertObj->GetComponentInChildren<engine::Text>(true); t && t->text == "BOSS MISSION")
                    bossAlert = bossAlert || c->Level == 2;
            for (NpcBoat* boat : world->FindObjectsOfType<NpcBoat>()) {
                ++boatsSeen;
                boatsAiming += boat->player ? 1 : 0;
            }
        }
    }
    MissionScenes::Level = "All_Evns";
    ASSERT_EQ(reports.size(), 5u);
    const int kills[] = {4, 1, 4, 3, 2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(reports[i].Line());
        EXPECT_EQ(reports[i].mission, i + 1);
        EXPECT_TRUE(reports[i].win);
        EXPECT_EQ(reports[i].kills, kills[i]);
    }
    EXPECT_TRUE(bossAlert);
    EXPECT_GT(boatsSeen, 0);
    EXPECT_EQ(boatsAiming, boatsSeen);
    std::filesystem::remove_all(dir);
}

// From the splash, as a player starts: missions 1 and 2 open with their cut scenes, the controller
// arrives only when each has ended, and the bot wins both, mission 2 without touching the hostage.
TEST(EndToEnd, BotWinsMissionsOneAndTwoAfterTheirCutScenes) {
    const auto dir = testing_support::MakeTempDir("e2e-cutscenes");
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    options.contentDir = SNIPER_CONTENT_DIR;
    std::vector<autoplay::MissionReport> reports;
    bool cutScene[3] = {false, false, false};  // seen playing with no controller yet, per mission
    bool policeCar = false, hostageAlive = false, captorDead = false;
    {
        auto world = app::CreateGame(options);
        ASSERT_TRUE(world->LoadSceneNow("Splash"));
        autoplay::AutoplayBot bot(2);
        bot.onMission = [&](const autoplay::MissionReport& r) { reports.push_back(r); };
        while (!bot.done() && world->time().unscaledTime < 1500) {
            bot.Drive(*world);
            world->Frame(1.0f / 60.0f);
            const bool noController = !GameSceneData_Script::instance;
            if (noController && world->Find("Env01_Docks/Opening/CutScene")) cutScene[1] = true;
            if (noController && world->Find("Env02_DesertOutpost/Hostages/CutScene")) cutScene[2] = true;
            policeCar = policeCar || world->Find("Env01_Docks/Opening/PoliceCar");
            if (auto* c = GameSceneData_Script::instance.get(); c && c->MissionOver) {
                engine::GameObject* captor = world->Find("Env02_DesertOutpost/Hostages/HostageScene/Captor");
                engine::GameObject* hostage = world->Find("Env02_DesertOutpost/Hostages/HostageScene/Hostage");
                if (captor && hostage) {
                    captorDead = captor->layer() == 2;
                    auto* a = hostage->GetComponent<engine::Animator>();
                    hostageAlive = a && !a->GetBool("Dead");
                }
            }
        }
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].win) << reports[0].Line();
    EXPECT_TRUE(reports[1].win) << reports[1].Line();
    EXPECT_EQ(reports[1].kills, 13);  // twelve soldiers and the captor
    EXPECT_TRUE(cutScene[1]);
    EXPECT_TRUE(cutScene[2]);
    EXPECT_TRUE(policeCar);
    EXPECT_TRUE(captorDead);
    EXPECT_TRUE(hostageAlive);
    std::filesystem::remove_all(dir);
}

}  // namespace
