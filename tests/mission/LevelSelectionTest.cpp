// Which environment of the level scene plays for a saved "Level", the tester's override, the
// environment's set-up and the hand-over to the controller scene.
#include "MissionTestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "combat/PlayerCameraRotation.h"
#include "mission/LevelHolder.h"
#include "mission/LevelTesterSystem.h"

namespace missiontest {
namespace {

// One row of the table: what is saved, what the tester asks for and how long the two lists are,
// then the expected list and index. The numbering differs between the inputs: level counts from 0,
// while testLevel counts from 1, so tester level 7 expects index 6.
struct ChoiceCase {
    const char* name;
    int level;
    bool testMode;
    int testLevel;
    int authored, random;
    bool wantRandom;
    int wantIndex;
    bool wantMissing;
};

// Saved levels inside the authored list are indexes as they stand: 39 of 40 gives 39. Past its end
// the random list cycles: 47 with 5 entries gives 47 % 5 = 2, and 40 gives 0. Counting from the
// end of the authored list would give the same two answers, because 40 is a multiple of 5, so
// these rows alone do not tell the two rules apart. Values out of range are clamped, and with
// nothing authored the index is -1, which callers must not use as a subscript.
const ChoiceCase kChoices[] = {
    {"fresh_install", 0, false, 0, 40, 5, false, 0, false},
    {"last_authored", 39, false, 0, 40, 5, false, 39, false},
    {"first_random", 40, false, 0, 40, 5, true, 0, false},
    {"cycling_random", 47, false, 0, 40, 5, true, 2, false},
    {"negative_saved_level", -3, false, 0, 40, 5, false, 0, false},
    {"tester_beyond_saved", 90, true, 7, 40, 5, false, 6, false},
    {"tester_above_list", 0, true, 99, 40, 5, false, 39, false},
    {"tester_zero", 0, true, 0, 40, 5, false, 0, false},
    {"no_random_list", 45, false, 0, 40, 0, false, 39, true},
    {"nothing_authored", 0, false, 0, 0, 0, false, -1, true},
};

class LevelChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LevelChoice, PicksListAndIndex) {
    const ChoiceCase& c = GetParam();
    // Choose needs no holder object or loaded scene, so the selection rule is tested here on plain
    // numbers; the scene tests below cover what is done with the result.
    const LevelHolder::Choice got = LevelHolder::Choose(c.level, c.testMode, c.testLevel, c.authored, c.random);
    EXPECT_EQ(got.random, c.wantRandom);
    EXPECT_EQ(got.index, c.wantIndex);
    EXPECT_EQ(got.randomListMissing, c.wantMissing);
}

// The row name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelSceneTest = MissionTest;

TEST_F(LevelSceneTest, SavedLevelSwitchesOnExactlyOneEnvironment) {
    struct Case { int saved; const char* env; GunType nextGun; };
    // Saved 3 expects Rnd2 and saved 4 expects Rnd1, which fits 3 % 2 = 1 and 4 % 2 = 0 on a
    // two-entry list. Counting from the first random level would swap them, so these rows pin down
    // the cycling rule that the table above leaves open.
    const Case cases[] = {{0, "Env1", GunType::Sniper}, {2, "Env3", GunType::Sniper}, {3, "Rnd2", GunType::Rifle},
                          {4, "Rnd1", GunType::RPG}, {-2, "Env1", GunType::Sniper}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The level has to be stored before the load, because the environment is picked while the
        // scene starts up. Each pass reloads the scene in the same world, so it also covers
        // replacing the previous holder.
        SetInt("Level", c.saved);
        ASSERT_TRUE(w->LoadSceneNow("mission_levels"));
        w.Step();
        // All five environments are checked, not just the expected one, so a second one left
        // switched on fails as well.
        for (const char* env : {"Env1", "Env2", "Env3", "Rnd1", "Rnd2"})
            EXPECT_EQ(Active(env), std::string(env) == c.env) << env;
        EXPECT_TRUE(Active(std::string(c.env) + "/Geometry"));
        EXPECT_TRUE(Active(std::string(c.env) + "/Patch"));
        auto* holder = Get<LevelHolder>("Holder");
        ASSERT_TRUE(holder);
        EXPECT_EQ(LevelHolder::instance.get(), holder);  // the reload's holder took the slot
        EXPECT_EQ(holder->GetNextLevelGunType(), c.nextGun);
    }
}

TEST_F(LevelSceneTest, EmptyRandomListReplaysTheLastAuthoredEnvironment) {
    SetInt("Level", 5);
    ASSERT_TRUE(w->LoadSceneNow("mission_levels_norandom"));
    w.Step();
    EXPECT_TRUE(Active("Env2"));
    EXPECT_FALSE(Active("Env1"));
    // The index counts from 0, so 1 is the second authored environment, Env2. Saved level 5 lies
    // beyond the list and falls back to its last entry.
    EXPECT_EQ(LevelHolder::instance->LevelToLoadIs, 1);
    EXPECT_TRUE(engine::Log::CapturedContains("No random environment is authored"));
}

TEST_F(LevelSceneTest, LightingAssetDrivesSunsAndFogAndItsAbsenceKeepsTheScene) {
    ASSERT_TRUE(w->LoadSceneNow("mission_levels"));  // Level 0: Env1 has the dusk asset
    w.Step();
    const engine::RenderEnvironment& env = engine::RenderSettings::Active(w.world());
    EXPECT_TRUE(env.fog);
    EXPECT_FLOAT_EQ(env.fogStartDistance, 15);
    EXPECT_FLOAT_EQ(env.fogEndDistance, 120);
    EXPECT_FLOAT_EQ(env.ambientIntensity, 0.7f);
    ASSERT_TRUE(env.skybox);
    EXPECT_EQ(env.skybox->name, "mission_sky");
    EXPECT_FLOAT_EQ(Get<engine::Light>("Suns/Red")->intensity, 0.9f);
    EXPECT_FLOAT_EQ(Get<engine::Light>("Suns/Blue")->color.b, 1.0f);
    // This has to be checked before the second load: captured log lines pile up during a test, and
    // the load of Env2 below is expected to write this very message.
    EXPECT_FALSE(engine::Log::CapturedContains("No Costum Light Data"));

    SetInt("Level", 1);  // Env2: no asset
    ASSERT_TRUE(w->LoadSceneNow("mission_levels"));
    w.Step();
    // The first load switched fog on and dimmed the red sun to 0.9, so these values also show that
    // nothing of the dusk lighting carries over into the next load.
    EXPECT_FALSE(engine::RenderSettings::Active(w.world()).fog);
    EXPECT_FLOAT_EQ(Get<engine::Light>("Suns/Red")->intensity, 1.0f);
    EXPECT_TRUE(engine::Log::CapturedContains("<color=red>No Costum Light Data is Given, Light Set to Default</color>"));
}

TEST_F(LevelSceneTest, ControllerSceneLoadsOnTopAndTakesTheMission) {
    SetInt("Level", 1);  // Env2: rifle, 2 enemies
    GameSceneData_Script* c = LoadMission();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->levelStartScript);
    EXPECT_EQ(c->levelStartScript->gameObject()->name(), "Env2");
    EXPECT_EQ(c->TotalEnemies, 2);
    EXPECT_EQ(Get<engine::Text>("UI/HUD/Count")->text, "x2");
    EXPECT_EQ(Get<engine::Text>("UI/StartText")->text, "KILL 2");
    EXPECT_EQ(Get<engine::Text>("UI/DefeatText")->text, "YOU DID NOT FINISH THE MISSION OBJECTIVE");
    // The controller's number counts from 1, so saved level 1 is mission 2.
    EXPECT_EQ(c->Level, 2);
    // The player stands at the mission's position; the look window is centred on its yaw.
    const engine::Vec3 p = Obj("Player")->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, -5, 1e-4f);
    auto* look = Get<PlayerCameraRotation>("Player/Look");
    EXPECT_NEAR(look->yaw, 30, 1e-3f);
    // The window reaches 90 degrees to each side of the starting yaw: 30 - 90 = -60 and 30 + 90 =
    // 120.
    EXPECT_NEAR(look->X_Restrictoins.Min, -60, 1e-3f);
    EXPECT_NEAR(look->X_Restrictoins.Max, 120, 1e-3f);
    EXPECT_FLOAT_EQ(look->pitch, 5);
    EXPECT_FALSE(LevelStartScript::StartGameOnce);

    // The end of the mission silences the level's ambient sounds.
    auto* ambient = Get<engine::AudioSource>("Env2/Ambient");
    ASSERT_TRUE(ambient && ambient->enabled());
    c->MissionFailed();
    EXPECT_FALSE(ambient->enabled());
}

TEST_F(LevelSceneTest, CutsceneHoldsTheControllerUntilItEnds) {
    ASSERT_TRUE(w->LoadSceneNow("mission_levels"));
    w.Step();
    // Env1 has no cut-scene: the request was consumed the frame it started.
    EXPECT_FALSE(LevelStartScript::StartGameOnce);
    w.Step(3);
    ASSERT_TRUE(GameSceneData_Script::instance);
    // The controller scene is added to the level scene rather than replacing it, so both stay
    // loaded.
    EXPECT_EQ(w->scenes().size(), 2u);
}

TEST_F(LevelSceneTest, TesterOverridesTheSavedLevelAndChecksItsList) {
    // The saved 30 lies past the three authored environments, so Env3 below can come from the
    // tester's number alone.
    SetInt("Level", 30);
    engine::GameObject* t = w->CreateObject("Tester");
    auto* tester = t->AddComponent<LevelTesterSystem>();
    // The label, error and panel objects hang under the tester, so they outlive the scene load
    // with it and the pointers stay usable afterwards.
    engine::GameObject* number = w->CreateObject("Number", t->transform());
    tester->LevelNumber = number->AddComponent<engine::Text>();
    tester->ErrorText = w->CreateObject("Error", t->transform());
    tester->ShowTestBase = w->CreateObject("Panel", t->transform());
    // The panel starts hidden, so finding it active after the load shows that the tester opened
    // it.
    tester->ShowTestBase->SetActive(false);
    tester->LevelNotToShow = {2};
    tester->TestLevelId = 3;
    w.Step();

    ASSERT_TRUE(w->LoadSceneNow("mission_levels"));  // the tester survives the load
    w.Step();
    ASSERT_TRUE(LevelTesterSystem::instance);
    EXPECT_TRUE(LevelHolder::instance->IsTestMode);
    EXPECT_TRUE(Active("Env3"));
    EXPECT_TRUE(tester->ShowTestBase->activeSelf());
    EXPECT_EQ(tester->LevelNumber->text, "3");

    struct Case { float slider; int id; bool error; engine::Color color; };
    // The slider value is cut down, not rounded: 2.7 becomes 2, which is on the list of levels not
    // to show, whereas rounding would give 3 and no error. The refused level comes first, so the
    // second row also proves that the error object is hidden and the red number turned black
    // again.
    const Case cases[] = {{2.7f, 2, true, {1, 0, 0, 1}}, {1.2f, 1, false, {0, 0, 0, 1}}};
    for (const Case& c : cases) {
        tester->OnTestLevelSlider(c.slider);
        EXPECT_EQ(tester->TestLevelId, c.id);
        EXPECT_EQ(tester->CheckIfLevelAvaiable(), !c.error);
        EXPECT_EQ(tester->ErrorText->activeSelf(), c.error);
        EXPECT_EQ(tester->LevelNumber->text, std::to_string(c.id));
        EXPECT_EQ(tester->LevelNumber->color, c.color);
    }
}

}  // namespace
}  // namespace missiontest
