// Walker groups (walkers_street: three walkers under a crate) and drop traps (traps_vents: a guard
// with a buddy, a guard who runs; a shared vent switch), hit as the firing system hits them.
#include "ScenarioTestWorld.h"
#include "combat/CombatPeers.h"
#include "enemies/NpcDropDownGroupSystem.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/WalkerDropDownManager.h"
#include "enemies/WalkerScript.h"
#include "engine/ui/Text.h"

namespace {

using combat::peers::HitGroupManagers;
using combat::peers::HitTargetCharacters;

// Fixture for the walker group. It holds the group manager and the three walkers in order, so
// walkers[0] is Walker1, the first on the route. Tests that try several cases call TearDown,
// Restart and SetUp themselves, after which every pointer here belongs to the new world.
class WalkersTest : public scenariotest::ScenarioTest {
protected:
    WalkersTest() : ScenarioTest("walkers_street") {}
    void SetUp() override {
        ScenarioTest::SetUp();
        // SetUp can run several times on one fixture. Without this, the new walkers would be added
        // behind the old pointers, and walkers[0] to walkers[2] would still refer to the previous
        // world.
        walkers.clear();
        group = Get<WalkerDropDownManager>("Crate");
        for (int i = 1; i <= 3; ++i) walkers.push_back(Get<WalkerScript>("Walker" + std::to_string(i)));
        ASSERT_TRUE(group && walkers[0] && walkers[1] && walkers[2]);
        ASSERT_EQ(WalkerDropDownManager::instance.get(), group);
    }
    // Reads IsDead through the stored pointers, so it relies on dead walkers staying in the world.
    int Alive() {
        int n = 0;
        for (auto* wk : walkers) n += wk->IsDead ? 0 : 1;
        return n;
    }
    // Compares the whole text, odd wording included, so it must be kept in step with the text the
    // game shows.
    bool AlertTextIs() { return Alert() == "Target Become Alert!"; }
    // Walks the group until the first walker is inside the drop area.
    void WalkIntoTheDropArea() {
        StartMission();
        // Gives up after 600 frames, ten seconds at 60 a second. The ASSERT that follows leaves
        // only this helper, not the test that called it.
        for (int i = 0; i < 600 && !group->CanDropDie; ++i) w.Step();
        ASSERT_TRUE(group->CanDropDie);
        EXPECT_TRUE(Obj("Crate/Hint")->activeSelf());
    }

    WalkerDropDownManager* group = nullptr;
    std::vector<WalkerScript*> walkers;
};

TEST_F(WalkersTest, WalkersWaitForTheStartThenWalkTheirRoute) {
    const engine::Vec3 start = walkers[0]->transform()->position();
    w.StepSeconds(1);
    // Exact equality: before the start they must not move at all.
    EXPECT_EQ(walkers[0]->transform()->position(), start);
    StartMission();
    w.StepSeconds(1);
    // At 3 units a second, with two of the 60 frames lost in getting going, the walk is 3 * 58/60
    // = 2.9 units. The tolerance of 0.06 is just over one frame's walk of 0.05.
    EXPECT_NEAR(walkers[0]->transform()->position().x - start.x, 3.0f * (1.0f - 2.0f / 60), 0.06f);
    EXPECT_TRUE(Get<engine::Animator>("Walker1/Model")->GetBool("Move"));
}

TEST_F(WalkersTest, ShootingOneKillsItAndTheOthersStopThenRunAwayAtTheirRunSpeed) {
    StartMission();
    w.StepSeconds(0.5);
    EXPECT_EQ(HitTargetCharacters(*Obj("Walker2/Model/Pose/Body"), true), 1);
    EXPECT_TRUE(walkers[1]->IsDead);
    EXPECT_EQ(Obj("Walker2")->tag(), "Untagged");
    // The hit struck the body, yet the head loses its tag too, so no collider of the dead walker
    // remains a target.
    EXPECT_EQ(Obj("Walker2/Model/Pose/Head")->tag(), "Untagged");
    EXPECT_EQ(controller->TotalEnemies, 2);
    EXPECT_TRUE(walkers[0]->IsAlerted && walkers[2]->IsAlerted);
    // The alert flags are set inside the hit itself, but the animator and the halt are checked
    // only after a frame.
    w.Step();
    const engine::Vec3 stop = walkers[0]->transform()->position();
    EXPECT_TRUE(Get<engine::Animator>("Walker1/Model")->GetBool("NpcAlerted"));
    EXPECT_FALSE(Get<engine::Animator>("Walker1/Model")->GetBool("Move"));
    w.StepSeconds(0.15);
    EXPECT_EQ(walkers[0]->transform()->position(), stop);  // stopped for RunDelay
    // With the wait before it this makes about a quarter of a second, by which time RunDelay has
    // passed and they run.
    w.StepSeconds(0.1);
    EXPECT_TRUE(walkers[0]->IsRunAway);
    const engine::Vec3 from = walkers[0]->transform()->position();
    w.StepSeconds(1);
    // Straight-line distance covered in one second of running.
    EXPECT_NEAR(engine::math::Distance(from, walkers[0]->transform()->position()), 2.53f, 0.06f);
    EXPECT_TRUE(AlertTextIs());
    HitTargetCharacters(*Obj("Walker2/Model/Pose/Head"), true);  // the dead one again
    EXPECT_EQ(controller->TotalEnemies, 2);
}

// With the default fail index 2, the second waypoint of either path fails the mission.
TEST_F(WalkersTest, TheSecondWaypointOfEitherPathFailsTheMission) {
    struct Case {
        const char* name;
        bool runAway;
    };
    // Each case gets a fresh world, because reaching the second waypoint ends the mission.
    for (const Case c : {Case{"route", false}, Case{"escape", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        w.Restart();
        SetUp();
        StartMission();
        w.Step(2);
        // Raises the alert without killing anyone, so all three walkers are there to run.
        if (c.runAway) group->ShotAlert();
        // The walker to watch differs: the first one on the route, the third one on the escape.
        WalkerScript* lead = c.runAway ? walkers[2] : walkers[0];
        // A reference, so the loops below see the index change as the walker moves. A copy would
        // stay as it was and run them to their limit of 30 s.
        int& index = c.runAway ? lead->RunAwayWaypointIndex : lead->WayPointIndex;
        for (int i = 0; i < 60 * 30 && index < 1; ++i) w.Step();
        ASSERT_EQ(index, 1);
        // Index 1 is still harmless. Only the step to 2, the fail index, ends the mission.
        EXPECT_FALSE(controller->MissionOver);
        for (int i = 0; i < 60 * 30 && index < 2; ++i) w.Step();
        EXPECT_TRUE(controller->MissionOver);
    }
}

TEST_F(WalkersTest, DroppingTheCrateOnNobodyKillsNobodyAndAlertsTheGroup) {
    StartMission();
    w.StepSeconds(0.5);
    // Nobody has reached the drop area half a second after the start, so the crate falls without a
    // victim and its noise alerts the group.
    HitGroupManagers(*Obj("Crate"));
    EXPECT_TRUE(group->DropObjectDroped);
    EXPECT_EQ(Obj("Crate")->tag(), "Untagged");
    EXPECT_TRUE(Get<engine::Animator>("Crate")->GetBool("DropObject"));
    EXPECT_EQ(Alive(), 3);
    for (auto* wk : walkers) EXPECT_TRUE(wk->IsAlerted);
    EXPECT_TRUE(AlertTextIs());
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 1);
}

TEST_F(WalkersTest, DroppingTheCrateOnOneWalkerCrushesTheWholeGroupWithoutAnAlert) {
    WalkIntoTheDropArea();
    HitGroupManagers(*Obj("Crate"));
    // One walker inside the area is enough. All three are marked dead within the hit, before the
    // crate has visibly landed.
    EXPECT_EQ(Alive(), 0);
    EXPECT_EQ(controller->TotalEnemies, 0);
    EXPECT_TRUE(controller->MissionOver);  // the group was the mission
    EXPECT_FALSE(group->AlertChcek);
    EXPECT_FALSE(AlertTextIs());
    EXPECT_FALSE(Obj("Crate/Hint")->activeSelf());
    // The crushed pose comes later than the death itself, between 0.7 and 0.9 s after the hit.
    w.StepSeconds(0.7);
    EXPECT_FALSE(Get<engine::Animator>("Walker3/Model")->GetBool("HitByObject"));
    w.StepSeconds(0.2);
    EXPECT_TRUE(Get<engine::Animator>("Walker3/Model")->GetBool("HitByObject"));
}

// The walkers cross the area two units apart: the area stays armed from the first coming in to
// the last going out, whoever leaves meanwhile.
TEST_F(WalkersTest, TheAreaStaysArmedWhileAnyWalkerIsInside) {
    struct Case {
        const char* name;
        int walkedOut;  // walkers that have left the area (fully) when the crate falls
        int alive;      // after the drop
    };
    for (const Case c : {Case{"first_out_second_in", 1, 0}, Case{"two_out_third_in", 2, 0}, Case{"all_out", 3, 3}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        w.Restart();
        SetUp();
        StartMission();
        // A walker counts as out 2.3 units past the centre of the area. With two units between
        // walkers, the next one is then only about 0.3 past the centre, still well inside.
        const float far = Obj("DropArea")->transform()->position().x + 1.5f + 0.8f;
        auto out = [&](int i) { return walkers[static_cast<size_t>(i)]->transform()->position().x > far; };
        // walkedOut - 1 is the index of the last walker that has to leave. The limit is 20 s.
        for (int i = 0; i < 60 * 20 && !out(c.walkedOut - 1); ++i) w.Step();
        ASSERT_TRUE(out(c.walkedOut - 1));
        // With all three out there is no next walker, and out(3) would read past the end of the
        // vector.
        if (c.walkedOut < 3) {
            ASSERT_FALSE(out(c.walkedOut));
        }
        EXPECT_EQ(group->CanDropDie, c.walkedOut < 3);
        EXPECT_EQ(Obj("Crate/Hint")->activeSelf(), c.walkedOut < 3);
        HitGroupManagers(*Obj("Crate"));
        // While the area is armed the drop kills even the walkers that have already left it. Once
        // all three are out it kills nobody.
        EXPECT_EQ(Alive(), c.alive);
    }
}

TEST_F(WalkersTest, TheAlertTextNeverShowsWhenTheFirstEventCameInsideTheDropArea) {
    WalkIntoTheDropArea();
    HitTargetCharacters(*Obj("Walker1/Model/Pose/Body"), true);  // shot inside the area
    EXPECT_FALSE(AlertTextIs());
    // A further alert must not bring the text up later either.
    group->ShotAlert();
    w.StepSeconds(0.5);
    EXPECT_FALSE(AlertTextIs());
}

// Fixture for the drop traps. It keeps no pointers of its own: each test looks up the parts of the
// trap it needs.
class TrapsTest : public scenariotest::ScenarioTest {
protected:
    TrapsTest() : ScenarioTest("traps_vents") {}
    engine::Animator* Anim(const std::string& path) { return Get<engine::Animator>(path); }
};

TEST_F(TrapsTest, ShootingTheGuardCountsHimAndSendsHisBuddyOver) {
    auto* trap = Get<NpcDropManager>("Trap1");
    // Switched on by hand, so that finding it off after the shot proves the death hid it.
    Obj("Trap1/Guard/Model/Pose/Alert")->SetActive(true);
    EXPECT_EQ(HitTargetCharacters(*Obj("Trap1/Guard/Model/Pose/Body"), true), 1);
    EXPECT_TRUE(Anim("Trap1/Guard/Model")->GetBool("NpcKilled"));
    EXPECT_EQ(Obj("Trap1/Guard/Model/Pose/Head")->tag(), "Untagged");
    EXPECT_FALSE(Obj("Trap1/Guard/Model/Pose/Alert")->activeSelf());
    EXPECT_TRUE(trap->isNpcDead);
    // The scene starts at four, so one kill leaves three.
    EXPECT_EQ(controller->TotalEnemies, 3);
    EXPECT_TRUE(Anim("Trap1/Buddy/Model")->GetBool("Move"));
    // Long enough for the buddy to reach his point, where he must also stop walking.
    w.StepSeconds(1.5);
    EXPECT_LT(engine::math::Distance(Obj("Trap1/Buddy/Model")->transform()->position(),
                                     Obj("Trap1/BuddyPoint")->transform()->position()), 0.1f);
    EXPECT_FALSE(Anim("Trap1/Buddy/Model")->GetBool("Move"));

    // The vent after that still falls but counts nothing more.
    HitTargetCharacters(*Obj("Trap1/Vent"), false);
    EXPECT_EQ(controller->TotalEnemies, 3);
}

TEST_F(TrapsTest, TheVentKillsTheGuardOnceAndTheBuddyCountsOnce) {
    EXPECT_EQ(HitTargetCharacters(*Obj("Trap1/Vent"), false), 0);  // no blood on the vent
    EXPECT_TRUE(Anim("Trap1/Vent")->GetBool("DropObject"));
    // The guard is counted as the vent is hit. His crushed pose and the second sound follow within
    // 0.9 s.
    EXPECT_EQ(controller->TotalEnemies, 3);
    EXPECT_EQ(Obj("Trap1")->tag(), "Untagged");
    w.StepSeconds(0.9);
    EXPECT_TRUE(Anim("Trap1/Guard/Model")->GetBool("HitByObject"));
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 2);  // the hit and the fall

    // The buddy is a kill of his own, taking the total from 3 to 2.
    HitTargetCharacters(*Obj("Trap1/Buddy/Model/Pose/Body"), true);
    EXPECT_EQ(controller->TotalEnemies, 2);
    HitTargetCharacters(*Obj("Trap1/Buddy/Model/Pose/Head"), true);  // his other collider
    EXPECT_EQ(controller->TotalEnemies, 2);
}

TEST_F(TrapsTest, TheVentOnAGuardWhoAlreadyRanKillsAndCountsNothing) {
    auto* runner = Get<NpcScaredScript>("Trap2/Guard");
    runner->NpcIsAlerted();
    // The alert does not set him running at once, so the vent is hit only after IsRuning is seen
    // to be set.
    w.StepSeconds(0.3);
    EXPECT_TRUE(runner->IsRuning);
    EXPECT_EQ(controller->TotalEnemies, 5);  // he can no longer be crushed: one more to shoot
    HitTargetCharacters(*Obj("Trap2/Vent"), false);
    EXPECT_TRUE(Anim("Trap2/Vent")->GetBool("DropObject"));
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 1);
    // Longer than the 0.9 s in which a falling vent crushes a guard who stayed, so a late crush
    // would show here.
    w.StepSeconds(1.0);
    EXPECT_FALSE(runner->IsDead);
    EXPECT_FALSE(Anim("Trap2/Guard/Model")->GetBool("HitByObject"));
    EXPECT_EQ(controller->TotalEnemies, 5);
    // The runner can still be shot, and that takes back the one added when he fled.
    HitTargetCharacters(*Obj("Trap2/Guard/Model/Pose/Body"), true);
    EXPECT_EQ(controller->TotalEnemies, 4);
}

TEST_F(TrapsTest, TheSharedVentSwitchTriggersEveryTrapOnce) {
    HitGroupManagers(*Obj("SharedVent"));
    EXPECT_TRUE(Anim("Trap1/Vent")->GetBool("DropObject"));
    EXPECT_TRUE(Anim("Trap2/Vent")->GetBool("DropObject"));
    // Two guards from a total of four.
    EXPECT_EQ(controller->TotalEnemies, 2);
    HitGroupManagers(*Obj("SharedVent"));
    // One sound for each trap from the first hit. The second hit on the switch adds neither sound
    // nor kill.
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 2);
}

}  // namespace
