// One mission from the level scene to the next: the environment hands its mission to the
// controller, the last kill wins, the victory screen pays and its way on plays the next one.
#include "MissionTestWorld.h"
#include "engine/ui/Text.h"
#include "mission/LevelHolder.h"

namespace missiontest {
namespace {

using MissionFlowTest = MissionTest;

TEST_F(MissionFlowTest, WinningMissionOnePaysSavesAndPlaysMissionTwoNext) {
    SavedProgress::RunFirstLaunchAndCounters();
    GameSceneData_Script* c = LoadMission();
    ASSERT_TRUE(c);
    ASSERT_TRUE(Active("Env1"));
    EXPECT_EQ(Get<engine::Text>("UI/Menu/Mission")->text, "MISSION 1");
    c->ShowHeadShot();
    for (int kill = 0; kill < 3; ++kill) c->CheckForMissionComplete();  // Env1 needs three
    EXPECT_EQ(Int("Level"), 1);
    w.StepSeconds(3.5);
    ASSERT_TRUE(Active("UI/Victory"));
    EXPECT_EQ(Int("Cash"), 45);  // 20 + one head shot
    EXPECT_EQ(Get<engine::Text>("UI/Victory/CashText")->text, "45");

    c->NextButton();  // no pop-up scheduler, no ad: straight to the next mission
    w.Step();
    c = nullptr;
    for (int i = 0; i < 10 && !(GameSceneData_Script::instance && GameSceneData_Script::instance->levelStartScript); ++i)
        w.Step();
    w.Step();
    ASSERT_TRUE(GameSceneData_Script::instance);
    EXPECT_TRUE(Active("Env2"));
    EXPECT_FALSE(Active("Env1"));
    EXPECT_EQ(GameSceneData_Script::instance->Level, 2);
    EXPECT_EQ(GameSceneData_Script::instance->TotalEnemies, 2);
    EXPECT_FALSE(GameSceneData_Script::instance->MissionOver);
    EXPECT_EQ(Get<engine::Text>("UI/Menu/Mission")->text, "MISSION 2");
    EXPECT_EQ(w->scenes().size(), 2u);  // the level scene and one controller scene
}

// A negative saved "Level" plays mission 1 everywhere, and its win moves on to mission 2.
TEST_F(MissionFlowTest, NegativeSavedLevelPlaysMissionOneAndMovesOn) {
    SavedProgress::RunFirstLaunchAndCounters();
    SetInt("Level", -4);
    GameSceneData_Script* c = LoadMission();
    ASSERT_TRUE(c);
    EXPECT_TRUE(Active("Env1"));
    EXPECT_EQ(c->Level, 1);
    EXPECT_EQ(Get<engine::Text>("UI/Menu/Mission")->text, "MISSION 1");
    for (int kill = 0; kill < 3; ++kill) c->CheckForMissionComplete();
    EXPECT_EQ(Int("Level"), 1);
    w.StepSeconds(3.5);
    ASSERT_TRUE(Active("UI/Victory"));
    c->NextButton();
    w.Step();
    for (int i = 0; i < 10 && !(GameSceneData_Script::instance && GameSceneData_Script::instance->levelStartScript); ++i)
        w.Step();
    w.Step();
    ASSERT_TRUE(GameSceneData_Script::instance);
    EXPECT_TRUE(Active("Env2"));
    EXPECT_EQ(GameSceneData_Script::instance->Level, 2);
}

}  // namespace
}  // namespace missiontest
