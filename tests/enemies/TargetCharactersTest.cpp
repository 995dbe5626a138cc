// Target characters on the targets_square fixture: a plain target, a special death, a runner,
// a cowerer, and a gunman who shoots two victims, switches on a walker, then fires at the player.
#include <set>

#include "ScenarioTestWorld.h"
#include "combat/CombatPeers.h"
#include "combat/PlayerMovemet.h"
#include "enemies/AiBulletScript.h"
#include "enemies/NpcAiBulletScript.h"
#include "enemies/NpcGunScript.h"
#include "enemies/NpcMoveScript.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"

namespace {

class TargetCharactersTest : public scenariotest::ScenarioTest {
protected:
    // The fixture's mission starts with five enemies. The counts of 4 below therefore mean exactly
    // one counted kill, and 5 means none.
    TargetCharactersTest() : ScenarioTest("targets_square") {}
    engine::Animator* Anim(const std::string& path) { return Get<engine::Animator>(path); }
    engine::Vec3 Pos(const std::string& path) { return Obj(path)->transform()->position(); }
};

TEST_F(TargetCharactersTest, ASecondHitOnADeadTargetChangesNothing) {
    auto* target = Get<NpcScript>("Target");
    ASSERT_TRUE(Obj("Target/Model/Pose/Alert"));
    Obj("Target/Model/Pose/Alert")->SetActive(true);
    EXPECT_EQ(combat::peers::HitTargetCharacters(*Obj("Target/Model/Pose/Body"), true), 1);  // blood
    EXPECT_TRUE(target->isDead);
    EXPECT_EQ(controller->TotalEnemies, 4);
    EXPECT_TRUE(Anim("Target/Model")->GetBool("NpcKilled"));
    EXPECT_FALSE(Obj("Target/Model/Pose/Alert")->activeSelf());
    // Death also takes away the tag and moves the object to the layer that raycasts ignore, so
    // that later shots and searches by tag pass over the body.
    EXPECT_EQ(Obj("Target")->tag(), "Untagged");
    EXPECT_EQ(Obj("Target")->layer(), engine::Layers::kIgnoreRaycast);

    // Two further ways to die are tried on the same target: a hit on another collider, and the
    // KillNpcCheck flag, which needs a frame to be noticed. Either one would bring the count to 3
    // if the death were not guarded by isDead.
    combat::peers::HitTargetCharacters(*Obj("Target/Model/Pose/Head"), true);  // another collider
    target->KillNpcCheck = true;                                                // and the test hook
    w.Step();
    EXPECT_EQ(controller->TotalEnemies, 4);
}

TEST_F(TargetCharactersTest, ASpecialDeathShowsItsEffectAndSilencesItsSoundLater) {
    Get<NpcScript>("Special")->KillNpc();
    EXPECT_TRUE(Obj("Special/Effect")->activeSelf());
    EXPECT_TRUE(Anim("Special/Model")->GetBool("SpecailDeath"));
    auto* src = Get<engine::AudioSource>("Special");
    // The sound is given one frame to start. Checking that it plays first gives the later silence
    // a meaning, since a source that never started would be silent too.
    w.Step();
    EXPECT_TRUE(src->isPlaying());
    w.StepSeconds(2.6);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(TargetCharactersTest, AScaredTargetKilledInItsAlertDelayNeverRuns) {
    auto* runner = Get<NpcScaredScript>("Runner");
    const engine::Vec3 start = Pos("Runner");
    runner->NpcIsAlerted();
    EXPECT_TRUE(Anim("Runner/Model")->GetBool("NpcAlerted"));
    // The runner sets off 0.2 s after the alert, so 0.1 s puts the kill inside the delay, with the
    // run already due. The death has to cancel it, or the body would run along the path and fail
    // the mission at the second waypoint.
    w.StepSeconds(0.1);
    combat::peers::HitTargetCharacters(*Obj("Runner/Model/Pose/Body"), true);
    w.StepSeconds(1.0);
    EXPECT_FALSE(runner->IsRuning);
    EXPECT_FALSE(Anim("Runner/Model")->GetBool("Move"));
    // An exact comparison: even a single frame of running would change the position.
    EXPECT_EQ(Pos("Runner"), start);
    EXPECT_EQ(controller->TotalEnemies, 4);
    EXPECT_FALSE(controller->MissionOver);
}

TEST_F(TargetCharactersTest, TheRunnerFailsTheMissionAtItsSecondWaypointAndRunsOnToTheEnd) {
    auto* runner = Get<NpcScaredScript>("Runner");
    runner->NpcIsAlerted();
    // W0 is 3 away, W1 3 more at 3 units a second, after the 0.2 s delay.
    w.StepSeconds(1.9);
    // He reaches W0 at 0.2 + 3/3 = 1.2 s and W1 at 2.2 s. At 1.9 s he is between them with index
    // 1, and at 2.3 s he has passed W1, so the index is 2 and the mission has failed.
    EXPECT_TRUE(runner->IsRuning);
    EXPECT_EQ(runner->WayPointIndex, 1);
    EXPECT_FALSE(controller->MissionOver);
    w.StepSeconds(0.4);
    EXPECT_EQ(runner->WayPointIndex, 2);
    EXPECT_TRUE(controller->MissionOver);
    w.StepSeconds(3.0);
    EXPECT_FALSE(runner->IsRuning);
    // The index counts the waypoints reached, so it ends on 4, one past W3. Code that uses it to
    // read the path must check the range first.
    EXPECT_EQ(runner->WayPointIndex, 4);
    EXPECT_LT(engine::math::Distance(Pos("Runner"), Pos("Path/W3")), 0.1f);
}

TEST_F(TargetCharactersTest, ARunnerWhoseIndexIsPastItsPathStopsInsteadOfReadingPastIt) {
    auto* runner = Get<NpcScaredScript>("Runner");
    // The path ends at W3, so 7 is well outside it. GoRun is called directly to skip the alert and
    // its delay, which leaves the range check as the only thing that can stop him.
    runner->WayPointIndex = 7;
    const engine::Vec3 start = Pos("Runner");
    runner->GoRun();
    w.StepSeconds(1.0);
    EXPECT_FALSE(runner->IsRuning);
    EXPECT_EQ(Pos("Runner"), start);
}

TEST_F(TargetCharactersTest, ACowererStaysWhereHeIs) {
    auto* cowerer = Get<NpcScaredScript>("Cowerer");
    const engine::Vec3 start = Pos("Cowerer");
    cowerer->NpcIsAlerted();
    w.StepSeconds(1.0);
    EXPECT_TRUE(cowerer->IsScared);
    EXPECT_TRUE(Anim("Cowerer/Model")->GetBool("NpcScared"));
    EXPECT_EQ(Pos("Cowerer"), start);
}

TEST_F(TargetCharactersTest, TheGunmanShootsHisVictimsSwitchesTheWalkerOnThenThePlayer) {
    auto* walker = Get<NpcMoveScript>("Walker");
    auto* player = Get<PlayerMovemet>("Player");
    EXPECT_FALSE(walker->enabled());
    w.StepSeconds(1.0);
    EXPECT_EQ(Count<NpcAiBulletScript>(), 0);  // waits for the mission start
    StartMission();
    w.StepSeconds(0.6);
    // No bullet in the world and VictimA dead together mean that it was fired, hit and was removed
    // within 0.6 s of the start. VictimB still stands, as the victims are shot one after the
    // other.
    EXPECT_EQ(Count<NpcAiBulletScript>(), 0);  // the bullet has flown
    EXPECT_TRUE(Anim("VictimA/Model")->GetBool("NpcKilled"));
    EXPECT_FALSE(Anim("VictimB/Model")->GetBool("NpcKilled"));
    EXPECT_TRUE(Obj("Gunman/Flash")->activeSelf());
    w.StepSeconds(0.5);
    EXPECT_TRUE(walker->enabled());
    // VictimA has fallen by now and the count is still 5. Deaths in the gunman's scene must not
    // help the player towards the kill target.
    EXPECT_EQ(controller->TotalEnemies, 5);  // a visual bullet counts nothing
    w.StepSeconds(1.0);
    EXPECT_TRUE(Anim("VictimB/Model")->GetBool("NpcKilled"));
    // The gunman turns to the player only after both victims, and this wait is long enough for his
    // shots to use up the player's whole health, which ends the mission.
    w.StepSeconds(4.0);
    EXPECT_LE(player->CurrentHealth, 0);
    EXPECT_TRUE(controller->MissionOver);

    // The walker walked his path and took the last waypoint's heading.
    EXPECT_LT(engine::math::Distance(Pos("Walker/Model"), Pos("WalkPath/B")), 0.1f);
    EXPECT_FALSE(Anim("Walker/Model")->GetBool("Move"));
    EXPECT_NEAR(Obj("Walker/Model")->transform()->eulerAngles().y, 90, 0.5);
}

TEST_F(TargetCharactersTest, TheGunmanFiresNothingOnceTheMissionIsOver) {
    auto* player = Get<PlayerMovemet>("Player");
    const float health = player->CurrentHealth;
    StartMission();
    // The mission ends after the first shot but before VictimB's turn, so the gunman is stopped in
    // the middle of his sequence.
    w.StepSeconds(0.55);
    controller->MissionFailed();
    // Bullets live only briefly, so a count at the end could miss them. Each one seen in any frame
    // is kept by index and generation, since an index alone might be used again for a later
    // object.
    std::set<std::pair<uint32_t, uint32_t>> bullets;
    for (int i = 0; i < 60 * 6; ++i) {
        w.Step();
        for (auto* b : w->FindObjectsOfType<NpcAiBulletScript>()) bullets.insert({b->id().index, b->id().generation});
        for (auto* b : w->FindObjectsOfType<AiBulletScript>()) bullets.insert({b->id().index, b->id().generation});
    }
    EXPECT_TRUE(bullets.empty());
    EXPECT_FALSE(Anim("VictimB/Model")->GetBool("NpcKilled"));
    EXPECT_EQ(player->CurrentHealth, health);
}

// A gunman who is a target himself: shot between his first and second victim, he fires at
// nobody again, neither the second victim nor the player.
TEST_F(TargetCharactersTest, AGunmanShotDeadFiresNothingMore) {
    auto* player = Get<PlayerMovemet>("Player");
    // The fixture's gunman is no target, so the test makes him one before the mission starts. The
    // component is added in code, so its animator has to be assigned by hand.
    auto* self = Obj("Gunman")->AddComponent<NpcScript>();
    self->myAnimation = Get<engine::Animator>("Gunman/Model");
    const float health = player->CurrentHealth;
    StartMission();
    w.StepSeconds(0.6);
    ASSERT_TRUE(Anim("VictimA/Model")->GetBool("NpcKilled"));
    combat::peers::HitTargetCharacters(*Obj("Gunman/Model/Pose/Head"), true);
    ASSERT_TRUE(self->isDead);
    EXPECT_EQ(controller->TotalEnemies, 4);
    // In the undisturbed run VictimB falls by 2.1 s and the player is dead by 6.1 s. Here 6.6 s
    // have passed since the start, so any shot still planned would have landed.
    w.StepSeconds(6.0);
    EXPECT_EQ(Count<NpcAiBulletScript>() + Count<AiBulletScript>(), 0);
    EXPECT_FALSE(Anim("VictimB/Model")->GetBool("NpcKilled"));
    EXPECT_EQ(player->CurrentHealth, health);
    EXPECT_FALSE(controller->MissionOver);
}

TEST_F(TargetCharactersTest, ACharacterBulletLogsAMissingTargetOrAMissingStateMachine) {
    engine::GameObject* b = w->InstantiateTemplate("NpcBullet", {0, 1, 0}, engine::Quat(1, 0, 0, 0));
    w.Step();
    EXPECT_TRUE(engine::Log::CapturedContains("targetTransform not set Properly"));
    // The same bullet is used again, so a missing target is logged without destroying it. The
    // waypoint has no Animator: the bullet logs that on arrival and must still remove itself,
    // which the final count checks.
    b->GetComponent<NpcAiBulletScript>()->targetTransform = Obj("Path/W0")->transform();
    w.Step(10);
    EXPECT_TRUE(engine::Log::CapturedContains("Npc has No Animator Reached"));
    EXPECT_EQ(Count<NpcAiBulletScript>(), 0);
}

}  // namespace
