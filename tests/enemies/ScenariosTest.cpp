// The level scenario scripts, each on its own small fixture: the level 2 hostage scene, level 9's
// execution, level 40's chase, the player's helicopter, and on scenario_misc level 13's alert,
// the level 22/23 reveals, the player's car, the object spawner and the material randomizer.
#include <set>

#include "ScenarioTestWorld.h"
#include "combat/CombatPeers.h"
#include "combat/Explosive_script.h"
#include "combat/PlayerCameraRotation.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "enemies/CutSceneScript_Level01.h"
#include "enemies/Level40Manager.h"
#include "enemies/LevelNineManager.h"
#include "enemies/LevelThirteenManager.h"
#include "enemies/MatRandomizerScript.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/PlayerAutoHeliManager.h"
#include "enemies/PlayerCarScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "mediation/CustomAdsScript.h"
#include "mission/LevelStartScript.h"
#include "mission/MissionScenes.h"

namespace {

using scenariotest::ScenarioTest;

// --- Level 2 ---------------------------------------------------------------------------------

class LevelTwoTest : public ScenarioTest {
protected:
    LevelTwoTest() : ScenarioTest("level2_hostage") {}
    bool On(const char* path) { return Obj(path)->activeSelf(); }
    engine::Animator* Anim(const std::string& path) { return Get<engine::Animator>(path); }
};

// Who was shot decides who shoots whom; the mission fails 2 or 2.5 s later.
TEST_F(LevelTwoTest, EachWrongShotPlaysItsShootOutAndFailsTheMission) {
    struct Case {
        const char* shot;
        std::vector<const char*> firstMuzzles;  // shown 1 s after the shot
        const char* secondMuzzle;               // shown when the captor falls, or null
        double failsAt;
    };
    const Case cases[] = {
        {"Hostage", {"Police1/Flash", "Police2/Flash"}, nullptr, 2.0},
        {"Police1", {"Captor/Flash"}, "Police2/Flash", 2.5},
        {"Police2", {"Captor/Flash"}, "Police1/Flash", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        // Each case needs a world of its own, because the deaths, flashes and failed mission of
        // the last one would otherwise carry over. The framework has already run SetUp once, so
        // that scene is torn down first, then the world restarts and the scene loads again. The
        // last case's scene is left for the framework's own TearDown.
        TearDown();
        w.Restart();
        SetUp();
        Obj("Captor/Model/Pose/Alert")->SetActive(true);
        Obj("Controls")->SetActive(true);  // the start button showed them
        // The flag must be set before the scene starts: StartLevelTwoScenario takes no argument,
        // so the flag on the shot character's animator is the one thing that differs between the
        // cases and tells the script which shoot-out to play.
        Anim(std::string(c.shot) + "/Model")->SetBool("Dead", true);  // as the firing system does
        ASSERT_TRUE(combat::peers::StartLevelTwoScenario());
        EXPECT_FALSE(On("Captor/Model/Pose/Alert"));
        // The two checks close in on the 1 s mark: at 0.95 s the controls are still shown, at 1.05
        // s they are hidden, the camera is turned to the scene and the first flashes are on.
        w.StepSeconds(0.95);
        EXPECT_TRUE(On("Controls"));
        w.StepSeconds(0.1);
        EXPECT_FALSE(On("Controls"));
        EXPECT_FLOAT_EQ(controller->playerCameraRotation->yaw, 35);
        for (const char* m : c.firstMuzzles) EXPECT_TRUE(On(m)) << m;
        // In the first case the test set this flag itself. In the two police cases the scene must
        // have set it, so the hostage is dead by 1.05 s whoever was shot.
        EXPECT_EQ(Anim("Hostage/Model")->GetBool("Dead"), true);
        EXPECT_FALSE(Anim("Captor/Model")->GetBool("NpcKilled"));
        // The captor falls later when he has shot an officer. This step ends at 2.05 s in the
        // police cases and at 1.55 s in the hostage case, and by then the first flashes must be
        // out again.
        w.StepSeconds(c.secondMuzzle ? 1.0 : 0.5);
        EXPECT_TRUE(Anim("Captor/Model")->GetBool("NpcKilled"));
        for (const char* m : c.firstMuzzles) EXPECT_FALSE(On(m)) << m;
        if (c.secondMuzzle) {
            EXPECT_TRUE(On(c.secondMuzzle));
        }
        EXPECT_FALSE(controller->MissionOver);
        // The time already run is taken off and 0.05 s added, so the check lands just after the
        // failure. For Police1 that is 2.5 - 2.05 + 0.05 = 0.5 s, ending at 2.55 s. For Hostage it
        // is 2.0 - 1.55 + 0.05 = 0.5 s, ending at 2.05 s.
        w.StepSeconds(c.failsAt - (c.secondMuzzle ? 2.05 : 1.55) + 0.05);
        EXPECT_TRUE(controller->MissionOver);
        if (c.secondMuzzle) {
            EXPECT_FALSE(On(c.secondMuzzle));
        }
    }
}

TEST_F(LevelTwoTest, ShootingTheCaptorWinsAndNoSceneStarts) {
    combat::peers::HitTargetCharacters(*Obj("Captor/Model/Pose/Head"), true);
    EXPECT_TRUE(controller->MissionOver);
    EXPECT_EQ(controller->TotalEnemies, 0);
    // Three seconds is longer than the slowest shoot-out, which fails at 2.5 s, so a scene started
    // by mistake would have shown the hostage dead by now.
    w.StepSeconds(3);
    EXPECT_FALSE(Get<engine::Animator>("Hostage/Model")->GetBool("Dead"));
}

// --- Level 9 ---------------------------------------------------------------------------------

class LevelNineTest : public ScenarioTest {
protected:
    LevelNineTest() : ScenarioTest("level9_hostage") {}
    engine::Animator* Anim(const std::string& path) { return Get<engine::Animator>(path); }
};

TEST_F(LevelNineTest, TheTrapFirstMakesEveryLaterKillSafe) {
    // The trap counts as a kill too and takes the count from 3 to 2. It has to come before both
    // captors, since OrderCorrect is what the later kills depend on.
    combat::peers::HitTargetCharacters(*Obj("Trap/Vent"), false);
    EXPECT_TRUE(Get<LevelNineManager>("Scenario")->OrderCorrect);
    EXPECT_EQ(controller->TotalEnemies, 2);
    combat::peers::HitTargetCharacters(*Obj("CaptorA/Model/Pose/Body"), true);  // 2 left: counted
    EXPECT_EQ(controller->TotalEnemies, 1);
    combat::peers::HitTargetCharacters(*Obj("CaptorB/Model/Pose/Head"), true);
    // A running execution fails the mission within 3.65 s of the shot, as the execution test below
    // steps through it, so after 4 s a hostage still alive means that none was started.
    w.StepSeconds(4);
    EXPECT_EQ(controller->TotalEnemies, 0);
    EXPECT_FALSE(Anim("Hostage/Model")->GetBool("Dead"));
    EXPECT_TRUE(controller->MissionOver);
    EXPECT_EQ(Alert(), "");
}

// With the trap used first, the captors count however many enemies are left when they fall: a
// level with more enemies than the scene itself (soldiers around the yard) stays winnable. With
// no execution scene at all a CheckIfLast kill always counts.
TEST_F(LevelNineTest, AfterTheTrapEveryCaptorCountsWhateverIsLeft) {
    struct Case {
        const char* name;
        int enemies;  // the mission's kill target
        bool scenario;
        bool trapFirst;
    };
    const Case cases[] = {
        {"three", 3, true, true},
        {"five", 5, true, true},
        {"mission_nine", 14, true, true},
        {"no_execution_scene", 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        w.Restart();
        SetUp();
        // The target is written after SetUp, because the restart brings a new controller with the
        // fixture's own count.
        controller->TotalEnemies = c.enemies;
        if (!c.scenario) {
            w->Destroy(Obj("Scenario"));
            // One frame is stepped so that the scenario object is gone before the first shot looks
            // for it.
            w.Step();
        }
        // A running copy of the expected count, lowered once per kill. For "five" it goes 5, 4
        // (trap), 3, 2. For "no_execution_scene", where the trap is not used, it goes 6, 5, 4.
        int left = c.enemies;
        if (c.trapFirst) {
            combat::peers::HitTargetCharacters(*Obj("Trap/Vent"), false);
            EXPECT_EQ(controller->TotalEnemies, --left);
        }
        combat::peers::HitTargetCharacters(*Obj("CaptorA/Model/Pose/Body"), true);
        EXPECT_EQ(controller->TotalEnemies, --left);
        combat::peers::HitTargetCharacters(*Obj("CaptorB/Model/Pose/Head"), true);
        EXPECT_EQ(controller->TotalEnemies, --left);
        w.StepSeconds(4);
        EXPECT_FALSE(Anim("Hostage/Model")->GetBool("Dead"));
        EXPECT_EQ(Alert(), "");
        // Only "three" reaches zero and ends the mission. The other cases finish with 2, 11 and 4
        // enemies left, so the mission must still be running.
        EXPECT_EQ(controller->MissionOver, left <= 0);
    }
}

// A captor (CheckIfLast with 3 left) or the guard shot first: the captors still standing shoot
// the hostage and the mission fails.
TEST_F(LevelNineTest, ACaptorOrTheGuardShotFirstPlaysTheExecution) {
    struct Case {
        const char* shot;
        int enemiesLeft;
        // Whether CaptorA is still standing to fire: false when he is the one shot first, true
        // when it was the guard.
        bool muzzleA;
    };
    for (const Case c : {Case{"CaptorA/Model/Pose/Body", 3, false}, Case{"Trap/Guard/Model/Pose/Body", 2, true}}) {
        SCOPED_TRACE(c.shot);
        TearDown();
        w.Restart();
        SetUp();
        Obj("Controls")->SetActive(true);
        combat::peers::HitTargetCharacters(*Obj(c.shot), true);
        // The guard is an ordinary kill and lowers the count from 3 to 2, while CaptorA's leaves
        // it at 3. The execution plays in both cases, so it does not hang on the count having
        // changed.
        EXPECT_EQ(controller->TotalEnemies, c.enemiesLeft);  // a CheckIfLast kill is not counted
        // The steps add up to a timeline from the shot: the alert text by 0.55 s, the controls
        // hidden by 1.55 s, the flashes on at 2.25 s, the hostage dead and the flash out by 2.65
        // s, and the mission failed by 3.65 s. A changed delay in the script shifts every later
        // check.
        w.StepSeconds(0.55);
        EXPECT_EQ(Alert(), "Target Become Alert!");
        w.StepSeconds(1.0);
        EXPECT_FALSE(Obj("Controls")->activeSelf());
        w.StepSeconds(0.7);
        EXPECT_EQ(Obj("CaptorA/Flash")->activeSelf(), c.muzzleA);
        EXPECT_TRUE(Obj("CaptorB/Flash")->activeSelf());
        w.StepSeconds(0.4);
        EXPECT_TRUE(Anim("Hostage/Model")->GetBool("Dead"));
        EXPECT_FALSE(Obj("CaptorB/Flash")->activeSelf());
        EXPECT_FALSE(controller->MissionOver);
        w.StepSeconds(1.0);
        EXPECT_TRUE(controller->MissionOver);
    }
}

// --- Level 40 --------------------------------------------------------------------------------

class ChaseTest : public ScenarioTest {
protected:
    ChaseTest() : ScenarioTest("scenario_chase40") {}
};

TEST_F(ChaseTest, KillsForTwoStagesAdvanceTwoStagesOnConsecutiveFramesEachBlowingItsCar) {
    auto* chase = Get<Level40Manager>("Chase");
    auto* car = Get<engine::Animator>("PlayerCar");
    StartMission();
    w.Step();
    EXPECT_EQ(chase->PlayerMoveNumber, 0);
    w.StepSeconds(1.0);
    EXPECT_EQ(car->GetInteger("MoveIndex"), 0);
    EXPECT_TRUE(Obj("EnemyCar0")->activeSelf());

    controller->TotalEnemies = 2;  // four kills at once: stages 0 and 1 are won
    // One frame advances one stage at most, even when the count already satisfies two. That is why
    // EnemyCar1 must not burn yet: each stage has to blow up its own car on the way past.
    w.Step();
    EXPECT_EQ(chase->PlayerMoveNumber, 1);
    // A blown car is handed over to physics: its door stops being kinematic so that it can fly
    // off, and its animator is switched off so that it no longer drives the car.
    EXPECT_FALSE(Get<engine::Rigidbody>("EnemyCar0/Door")->isKinematic());
    EXPECT_TRUE(Obj("EnemyCar0/Fire")->activeSelf());
    EXPECT_FALSE(Get<engine::Animator>("EnemyCar0")->enabled());
    EXPECT_FALSE(Obj("EnemyCar1/Fire")->activeSelf());
    w.Step();
    EXPECT_EQ(chase->PlayerMoveNumber, 2);
    EXPECT_TRUE(Obj("EnemyCar1/Fire")->activeSelf());
    EXPECT_FALSE(Obj("EnemyCar2/Fire")->activeSelf());
    // PlayerMoveNumber changes at once, but the animator's MoveIndex is given 1.1 s to follow. It
    // must end on 2, so the two quick advances may not leave the car on the move for stage 1.
    w.StepSeconds(1.1);
    EXPECT_EQ(car->GetInteger("MoveIndex"), 2);

    controller->TotalEnemies = 0;
    // The last stage needs a single frame for both results: the end is flagged and the third car
    // burns, though no further stage follows.
    w.Step();
    EXPECT_TRUE(chase->IsEndReached);
    EXPECT_TRUE(Obj("EnemyCar2/Fire")->activeSelf());
}

// --- The player's helicopter -----------------------------------------------------------------

class PlayerHeliTest : public ScenarioTest {
protected:
    PlayerHeliTest() : ScenarioTest("scenario_heli") {}
};

TEST_F(PlayerHeliTest, MovesOnAreaByAreaThenLeavesAndSwitchesItselfOffAFrameLater) {
    auto* heli = Get<PlayerAutoHeliManager>("PlayerHeli");
    auto* anim = Get<engine::Animator>("PlayerHeli");
    StartMission();
    w.Step();
    // After its first frame the helicopter holds the mission's starting count of 6, and the kills
    // below are measured against that.
    EXPECT_EQ(heli->TotalEnemies, 6);
    w.Step();
    EXPECT_EQ(anim->currentStateName(), "Area1");  // "Move_1" at the start
    controller->TotalEnemies = 5;
    // Two frames for each change: in the first the script sees the new count, in the second the
    // animator enters the new state. One kill, from 6 to 5, is not enough to move on. The moves
    // come at 4, at 2 and at 0.
    w.Step(2);
    EXPECT_EQ(anim->currentStateName(), "Area1");
    controller->TotalEnemies = 4;
    w.Step(2);
    EXPECT_EQ(anim->currentStateName(), "Area2");
    controller->TotalEnemies = 2;
    w.Step(2);
    EXPECT_EQ(anim->currentStateName(), "Area3");
    EXPECT_EQ(heli->MoveIndex, 3);
    controller->TotalEnemies = 0;
    // Only one frame here, to catch the state in between: the index and hasReachedEnd are already
    // set, but the script is still enabled and has not logged the end. The next frame does both.
    w.Step();
    EXPECT_EQ(heli->MoveIndex, 4);  // "Move_E"
    EXPECT_TRUE(heli->hasReachedEnd);
    EXPECT_TRUE(heli->enabled());
    EXPECT_FALSE(engine::Log::CapturedContains("All Check Points Cleared"));
    w.Step();
    EXPECT_EQ(anim->currentStateName(), "End");
    EXPECT_TRUE(engine::Log::CapturedContains("All Check Points Cleared"));
    EXPECT_FALSE(heli->enabled());
    // The logged index is 3, the value held while the last area was being cleared, and not the 4
    // that the final move sets.
    EXPECT_TRUE(engine::Log::CapturedContains("Move Index :3, V1 :0, V2 :0"));
}

// --- Level 13, 22, 23, the player's car, spawners, randomizers --------------------------------

class MiscScenariosTest : public ScenarioTest {
protected:
    MiscScenariosTest() : ScenarioTest("scenario_misc") {}
};

TEST_F(MiscScenariosTest, LevelThirteenAlertsEveryScaredTargetOnceAndLogsTheOthers) {
    // The alert goes through the static instance, so the test first makes sure that it points to
    // this scene's manager and not to one left from another test.
    ASSERT_EQ(LevelThirteenManager::instance.get(), Get<LevelThirteenManager>("Thirteen"));
    LevelThirteenManager::instance->AlertAllEnemies();
    EXPECT_TRUE(Get<NpcScaredScript>("Runner")->IsAlerted);
    EXPECT_TRUE(Get<NpcScaredScript>("Cowerer")->IsScared);
    // An entry without the script is logged and passed over. It must not stop the loop, or targets
    // after it would never hear the alert.
    EXPECT_TRUE(engine::Log::CapturedContains("this does not have NpcScaredScript attached to this"));
    EXPECT_EQ(Alert(), "Target Become Alert!");
    w.StepSeconds(0.5);
    EXPECT_TRUE(Get<NpcScaredScript>("Runner")->IsRuning);
}

TEST_F(MiscScenariosTest, TheRevealsWaitForTheStartThenShowTheirCharactersInTurn) {
    // A whole second without a mission start is longer than the 0.55 s and 0.8 s waits below, so a
    // reveal that counted from scene load would already show here.
    w.StepSeconds(1.0);
    EXPECT_FALSE(Obj("Reveal")->activeSelf());
    EXPECT_FALSE(Obj("Main23")->activeSelf());
    StartMission();
    w.Step();
    EXPECT_TRUE(Obj("Reveal")->activeSelf());
    EXPECT_TRUE(Get<engine::Animator>("Reveal")->enabled());
    EXPECT_TRUE(Obj("Main23")->activeSelf());
    EXPECT_FALSE(Obj("Enemy23")->activeSelf());
    // This falls between the two reveals: Enemy23 has appeared, but the 0.8 s clip is still
    // playing, so Main22 must wait. The next step brings the total to 0.85 s, just past the clip's
    // end.
    w.StepSeconds(0.55);
    EXPECT_TRUE(Obj("Enemy23")->activeSelf());
    EXPECT_FALSE(Obj("Main22")->activeSelf());
    w.StepSeconds(0.3);  // the reveal clip is 0.8 s long
    EXPECT_TRUE(Obj("Main22")->activeSelf());
}

TEST_F(MiscScenariosTest, ThePlayersCarStopsTheSceneAtZeroAndNeverRunsItBackwards) {
    auto* car = Get<PlayerCarScript>("MyCar");
    auto* road = Get<engine::Animator>("Road");
    const engine::Quat before = Obj("MyCar/Wheel")->transform()->localRotation();
    w.Step();
    EXPECT_NE(Obj("MyCar/Wheel")->transform()->localRotation(), before);
    car->StopCar = true;
    w.Step();
    EXPECT_FALSE(Obj("MyCar/Smoke")->activeSelf());
    EXPECT_TRUE(Get<engine::Animator>("MyCar")->GetBool("Stop"));
    // One frame of braking leaves the road at 0.9, a drop of a tenth from normal speed.
    EXPECT_NEAR(road->speed, 0.9f, 1e-5f);
    w.Step(30);
    // At a tenth per frame, 30 more frames would carry 0.9 down to -2.1 and play the road
    // backwards. The comparison is exact on purpose: repeated float steps of 0.1 seldom land on
    // zero by themselves, so the speed has to be clamped.
    EXPECT_EQ(road->speed, 0.0f);
}

TEST_F(MiscScenariosTest, SpawnedCarsAndSoldiersGetFireRatesWithinTheirRanges) {
    // Sets drop duplicates, so comparing them checks two things at once: no car has a value other
    // than 1 or 2, and both values really turn up among the spawned cars.
    std::set<float> carRates, carDelays;
    for (AiCar* car : w->FindObjectsOfType<AiCar>()) {
        carRates.insert(car->fireRate);
        carDelays.insert(car->AttackTimeDelay);
    }
    EXPECT_EQ(carRates, (std::set<float>{1, 2}));  // never 3
    EXPECT_EQ(carDelays, (std::set<float>{1, 2}));
    int soldiers = 0;
    for (AiScript* ai : w->FindObjectsOfType<AiScript>()) {
        ++soldiers;
        EXPECT_GE(ai->fireRate, 0.25f);
        EXPECT_LE(ai->fireRate, 1.0f);
        EXPECT_NE(ai->fireRate, 0.5f);  // not the template's value
    }
    // The count keeps the loop honest: with no soldiers spawned, the range checks above would pass
    // without having run.
    EXPECT_EQ(soldiers, 6);
}

TEST_F(MiscScenariosTest, SpawnedKeysKeepTheirOwnRotationAndBarrelsTakeThePointsScale) {
    engine::GameObject* key = w->FindWithTag("Key_Reward");
    ASSERT_TRUE(key);
    // The key takes its position from the spawn point but keeps its own 45 degree turn. Both are
    // checked, since a spawner that copied the point's rotation as well would still put it in the
    // right place.
    EXPECT_NEAR(key->transform()->eulerAngles().y, 45, 0.01);
    EXPECT_EQ(key->transform()->position(), engine::Vec3(0, 1, 30));
    engine::GameObject* drum = w->Find("scenario_drum");
    ASSERT_TRUE(drum);
    EXPECT_EQ(drum->transform()->localScale(), engine::Vec3(1.5f, 2, 1.5f));
    EXPECT_FLOAT_EQ(drum->GetComponent<Explosive_script>()->Blast_radius, 7);
}

TEST_F(MiscScenariosTest, TheRandomizerPicksOneMaterialPerSlotOrLogsAMismatch) {
    auto* painted = Get<engine::MeshRenderer>("Painted");
    ASSERT_TRUE(painted->material);
    const std::string name = painted->material->name;
    EXPECT_TRUE(name == "env_glow" || name == "env_water") << name;
    // The list is cut down to one pick per material slot, so the size must be 1 here and the name
    // checked above is that pick.
    EXPECT_EQ(Get<MatRandomizerScript>("Painted")->NewMats.size(), 1u);
    // On a mismatch the renderer is left as it was, without a material, and only the log tells of
    // it.
    EXPECT_FALSE(Get<engine::MeshRenderer>("Mismatched")->material);
    EXPECT_TRUE(engine::Log::CapturedContains("<color=red>## Cannot Randmize ##</color>"));
}

// --- Cut scenes ------------------------------------------------------------------------------

class CutSceneTest : public ScenarioTest {
protected:
    CutSceneTest() : ScenarioTest("cutscene_level") {}
    // The base SetUp is deliberately not called here. It would start the level before a test could
    // choose its cut scene setting, so Load calls it later. The controller scene's name must be in
    // place before that too.
    void SetUp() override {
        MissionScenes::Controller = "enemies_controller";
        LevelStartScript::StartGameOnce = false;
    }
    void TearDown() override {
        MissionScenes::Controller = "Controller";
        // The flag is static and outlives the world, so it is cleared before and after each test.
        // The controller name is put back for the same reason, or later tests would load the wrong
        // scene.
        LevelStartScript::StartGameOnce = false;
        ScenarioTest::TearDown();
    }
    void Load(bool showCutScene) {
        // The ads object must exist before the level is set up, because the level reads
        // ShowCutScene as it starts. A test that calls Obj or Get on the level has to call Load
        // first.
        auto* ads = w->CreateObject("Ads")->AddComponent<CustomAdsScript>();
        ads->ShowCutScene = showCutScene;
        ScenarioTest::SetUp();
    }
};

TEST_F(CutSceneTest, WithCutScenesOffTheControllerLoadsAtOnce) {
    Load(false);
    w.Step(3);
    EXPECT_TRUE(GameSceneData_Script::instance);
    EXPECT_FALSE(Obj("Level/PoliceCar")->activeSelf());
    EXPECT_FALSE(Obj("Level/Extras/Bystander")->activeSelf());
    EXPECT_FALSE(Obj("Level/CutScene")->activeSelf());
}

TEST_F(CutSceneTest, TheCutSceneHoldsTheControllerBackUntilItsClipEnds) {
    Load(true);
    EXPECT_TRUE(Obj("Level/PoliceCar")->activeSelf());
    EXPECT_TRUE(Get<engine::Animator>("Level/CutScene")->enabled());
    // The clip ends between 5.5 s and 6.1 s. Before that the controller must not exist and the
    // bystander is still in view; after it the cut scene and its extras are switched off.
    w.StepSeconds(5.5);
    EXPECT_FALSE(GameSceneData_Script::instance);
    EXPECT_TRUE(Obj("Level/Extras/Bystander")->activeSelf());
    w.StepSeconds(0.6);
    EXPECT_FALSE(Obj("Level/CutScene")->activeSelf());
    EXPECT_FALSE(Obj("Level/Extras/Bystander")->activeSelf());
    // The controller is only asked for once the clip is over, and its scene needs a few frames to
    // load, so the instance is checked three frames later.
    w.Step(3);
    EXPECT_TRUE(GameSceneData_Script::instance);
}

}  // namespace
