// Patrolling, resting, the alert and the shots it leads to, and the soldier that finds its own
// target.
#include <cmath>

#include "EnemyTestWorld.h"
#include "enemies/AiAnimationEvent.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"

namespace enemiestest {
namespace {

TEST_F(EnemyTest, PatrolPicksGroundPointsWithinRangeAndWalks) {
    const engine::Vec3 home = a->transform()->position();
    ASSERT_TRUE(a->walkPointSet);
    EXPECT_LE(std::abs(a->walkPoint.x - home.x), a->walkPointRange);
    EXPECT_LE(std::abs(a->walkPoint.z - home.z), a->walkPointRange);
    EXPECT_FLOAT_EQ(a->walkPoint.y, home.y);
    w.StepSeconds(1.0);
    EXPECT_GT(a->animator->GetFloat("Move"), 0.8f);
    EXPECT_FALSE(a->animator->GetBool("IsFire"));
    EXPECT_EQ(a->animator->currentStateName(), "Walk");
}

TEST_F(EnemyTest, WalksToItsPointOnTheNavMeshAndRestsThere) {
    const engine::Vec3 home = a->transform()->position();
    const engine::Vec3 goal = a->walkPoint;
    for (int i = 0; i < 600 && !a->waitToWalkAgain; ++i) w.Step();
    ASSERT_TRUE(a->waitToWalkAgain) << "still " << engine::math::Distance(a->transform()->position(), goal) << " away";
    EXPECT_LT(engine::math::Distance(a->transform()->position(), goal), a->walkPointDistanceCheck);
    EXPECT_GT(engine::math::Distance(a->transform()->position(), home), 0.0f);
    EXPECT_EQ(a->walkPoint, goal);
}

TEST_F(EnemyTest, ArrivalRestsThenSearchesAgain) {
    a->transform()->setPosition(a->walkPoint);
    w.Step();
    EXPECT_TRUE(a->waitToWalkAgain);
    w.StepSeconds(1.0);
    EXPECT_LT(a->animator->GetFloat("Move"), 0.1f);
    w.StepSeconds(a->timeBetweenWalks - 1.0 + 0.1);
    EXPECT_FALSE(a->waitToWalkAgain);
    // A new point was searched on the frame after the rest.
    EXPECT_TRUE(a->walkPointSet);
}

TEST_F(EnemyTest, WalkPointUnderACrateIsReplacedByTheNearestReachableOne) {
    // The ground probe finds the ground under a crate, but the agent can only walk up to it.
    const engine::Vec3 here = a->transform()->position();
    engine::GameObject* crate = w->CreateObject("Crate");
    crate->transform()->setPosition(here + engine::Vec3(3, 1, 0));
    crate->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(3, 2, 3));
    w->GetService<engine::NavMeshService>()->Invalidate();
    a->ResetWalk();
    a->walkPoint = here + engine::Vec3(3, 0, 0);
    a->walkPointSet = true;
    for (int i = 0; i < 600 && !a->waitToWalkAgain; ++i) w.Step();
    EXPECT_TRUE(a->waitToWalkAgain) << "the soldier never arrives";
    EXPECT_GT(engine::math::Distance(a->walkPoint, here + engine::Vec3(3, 0, 0)), 1.0f);
}

TEST_F(EnemyTest, WalkPointOffTheGroundIsSearchedAgainLeavingMoveAlone) {
    // Ground reaches 40 each way: a range of 1000 lands off it almost always.
    b->ResetWalk();
    b->walkPointRange = 1000;
    const float move = b->animator->GetFloat("Move");
    int misses = 0;
    engine::Vec3 last = b->walkPoint;
    for (int i = 0; i < 10 && !b->walkPointSet; ++i) {
        w.Step();
        if (!b->walkPointSet) {
            ++misses;
            EXPECT_NE(b->walkPoint, last);  // a fresh candidate each frame
            last = b->walkPoint;
            EXPECT_FLOAT_EQ(b->animator->GetFloat("Move"), move);
        }
    }
    EXPECT_GT(misses, 5);
}

TEST_F(EnemyTest, AlertFiresInTheRhythmOfTheFireAnimation) {
    a->fireRate = 0.5f;  // one shot every 2 s: the fire clip is 1 s long
    a->aiAlerted = true;
    w.Step();
    EXPECT_TRUE(a->animator->GetBool("IsFire"));
    EXPECT_FLOAT_EQ(a->animator->speed, 0.5f);
    EXPECT_FALSE(b->animator->GetBool("IsFire"));

    w.StepSeconds(0.6);  // the shot is at 0.25 s of the clip
    EXPECT_EQ(Bullets(), 1);
    EXPECT_TRUE(a->MuzzleFlash->activeSelf());
    // Faces the player.
    const engine::Vec3 toPlayer = glm::normalize(player->transform()->position() - a->transform()->position());
    EXPECT_GT(glm::dot(a->transform()->forward(), toPlayer), 0.9f);
    w.StepSeconds(0.2);  // 0.1 s of clip later the flash goes out
    EXPECT_FALSE(a->MuzzleFlash->activeSelf());
    w.StepSeconds(4.0);
    EXPECT_FLOAT_EQ(player->CurrentHealth, 100 - 3 * 0.5f);  // three bullets of the template's damage
}

TEST_F(EnemyTest, AlertedWhileWalkingKeepsWalkingUntilItsFirstShot) {
    // Walking to a point well away, so that it is still on its way after the alert.
    a->walkPoint = a->transform()->position() + engine::Vec3(5, 0, 0);
    w.StepSeconds(1.0);
    ASSERT_FALSE(a->waitToWalkAgain);
    a->fireRate = 0.5f;  // first shot 0.5 s after the alert
    a->aiAlerted = true;
    engine::Vec3 p0 = a->transform()->position();
    w.StepSeconds(0.3);
    ASSERT_EQ(Bullets(), 0);
    EXPECT_GT(engine::math::Distance(a->transform()->position(), p0), 0.2f);
    w.StepSeconds(0.5);
    ASSERT_GE(Bullets(), 1);
    w.StepSeconds(0.5);  // the agent brakes
    p0 = a->transform()->position();
    w.StepSeconds(1.0);
    EXPECT_LT(engine::math::Distance(a->transform()->position(), p0), 0.01f);
}

TEST_F(EnemyTest, FireEventAfterMissionOverDealertsAndFiresNothing) {
    a->aiAlerted = true;
    w.Step();
    controller->MissionFailed();
    a->GetComponentInChildren<AiAnimationEvent>()->Fire();
    EXPECT_FALSE(a->aiAlerted);
    w.Step();
    EXPECT_EQ(Bullets(), 0);
    EXPECT_FALSE(a->animator->GetBool("IsFire"));
    EXPECT_FLOAT_EQ(a->animator->speed, 1.0f);
}

TEST_F(EnemyTest, StandingSoldierNeverPatrolsButFiresWhenAlerted) {
    b->aiTypeIs = AiType::VehicleEnemy;
    b->ResetWalk();
    w.StepSeconds(1.0);
    EXPECT_FALSE(b->walkPointSet);
    EXPECT_FALSE(b->agent->enabled());
    b->aiAlerted = true;
    w.Step();
    EXPECT_TRUE(b->animator->GetBool("IsFire"));
    EXPECT_FLOAT_EQ(b->animator->speed, b->fireRate);
}

TEST_F(EnemyTest, SoldierWithoutTargetDoesNothingEvenAlerted) {
    b->player.reset();
    b->ResetWalk();
    b->aiAlerted = true;
    w.StepSeconds(3.0);
    EXPECT_FALSE(b->walkPointSet);
    EXPECT_FALSE(b->animator->GetBool("IsFire"));
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(EnemyTest, FireLoopWhoseTargetVanishedFiresNothing) {
    // A skin change replaces the player's model while soldiers are in their fire loop.
    a->aiAlerted = true;
    w.Step();
    a->player.reset();
    w.StepSeconds(5.0);
    EXPECT_EQ(a->animator->currentStateName(), "Fire");
    EXPECT_EQ(Bullets(), 0);
    EXPECT_FLOAT_EQ(player->CurrentHealth, 100);
}

TEST_F(EnemyTest, DeadSoldierNeitherPatrolsNorFires) {
    a->aiAlerted = true;
    w.Step();
    Head(a)->ApplyDamage(0, 0, false);
    a->AttackPlayer();
    w.StepSeconds(1.0);
    EXPECT_EQ(Bullets(), 0);
}

// A soldier placed in the environment fetches the player itself, but only once the mission
// controller (loaded after the level) is there.
class InEnvSoldierTest : public EnemyTest {
protected:
    const char* Scene() const override { return "enemies_in_env"; }
};

TEST_F(InEnvSoldierTest, WaitsForTheControllerBeforeFetchingThePlayer) {
    AiScript* s = Soldier("Soldier");
    ASSERT_NE(s, nullptr);
    w.Step(30);
    EXPECT_FALSE(s->player);
    EXPECT_TRUE(s->IsAlreadyInEvn);
    EXPECT_FALSE(s->walkPointSet);

    bool loaded = false;
    w->LoadSceneAsync("enemies_controller", engine::LoadSceneMode::Additive, [&](bool ok) { loaded = ok; });
    for (int i = 0; i < 10 && !loaded; ++i) w.Step();
    ASSERT_TRUE(loaded);
    w.Step(2);
    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(s->player.get(), c->PlayerModel->transform());
    EXPECT_FALSE(s->IsAlreadyInEvn);
    EXPECT_TRUE(s->walkPointSet);
}

TEST_F(EnemyTest, ASoldierHeldUpOnHisWayRestsInsteadOfWalkingOnTheSpot) {
    // Nothing moves him (no speed), as when the agent stops just short of its point.
    a->ResetWalk();
    a->walkSpeed = 0;
    a->walkPoint = a->transform()->position() + engine::Vec3(3, 0, 0);
    a->walkPointSet = true;
    int frames = 0;
    for (; frames < 600 && !a->waitToWalkAgain; ++frames) w.Step();
    EXPECT_TRUE(a->waitToWalkAgain) << "the soldier walks on the spot for good";
    EXPECT_GT(frames, 60) << "a walk is given up only after a while without headway";
}

}  // namespace
}  // namespace enemiestest
