// Armed cars, the boss helicopter and its guns, and boats, on the vehicles_yard fixture with the
// real vehicle templates.
#include <set>

#include "ScenarioTestWorld.h"
#include "combat/CombatPeers.h"
#include "combat/ElectricShock_Script.h"
#include "combat/Explosive_script.h"
#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiBulletScript.h"
#include "enemies/AiCar.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcBoatManager.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "mission/CombatLinks.h"

namespace {

// Fixture for the vehicle tests. SetUp looks up the car, the helicopter and its two guns once, and
// the tests then use those raw pointers directly. A pointer holds good only while its object lives
// in the current world, so a test that restarts the world must run SetUp again, and one that waits
// for a wreck to vanish must look it up by path.
class VehiclesTest : public scenariotest::ScenarioTest {
protected:
    VehiclesTest() : ScenarioTest("vehicles_yard") {}
    // The base SetUp comes first because controller, checked below, is not set here. A failed
    // ASSERT in SetUp makes gtest skip the test body, so the tests may use all five pointers
    // without checking them.
    void SetUp() override {
        ScenarioTest::SetUp();
        car = Get<AiCar>("Car");
        heli = Get<AiBossHeli>("Boss/Heli");
        left = Get<AiBossHeli_Gun>("Boss/Heli/LeftGun");
        right = Get<AiBossHeli_Gun>("Boss/Heli/RightGun");
        ASSERT_TRUE(controller && car && heli && left && right);
    }
    // Gives false both for an inactive object and for one that does not exist. It reads the
    // object's own flag, so an inactive parent does not change the result.
    bool Shown(const char* path) { return Obj(path) && Obj(path)->activeSelf(); }
    int Bullets() { return Count<AiBulletScript>(); }
    // Steps `seconds` and returns how many enemy bullets were fired meanwhile (they arrive and
    // vanish within a second, so live ones are not a count).
    int FiredDuring(double seconds) {
        // Keyed by index and generation together, so a new bullet that reuses a vanished one's
        // index still counts as new.
        std::set<std::pair<uint32_t, uint32_t>> seen;
        // Bullets already in flight go in first and are subtracted at the end, so only those that
        // appear during the steps are returned.
        for (AiBulletScript* b : w->FindObjectsOfType<AiBulletScript>()) seen.insert({b->id().index, b->id().generation});
        const size_t before = seen.size();
        // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole
        // number loses no frame: 1.45 s gives 87 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            w.Step();
            // Looks after every frame, since a bullet gone before the next look would be missed.
            for (AiBulletScript* b : w->FindObjectsOfType<AiBulletScript>()) seen.insert({b->id().index, b->id().generation});
        }
        return static_cast<int>(seen.size() - before);
    }

    AiCar* car = nullptr;
    AiBossHeli* heli = nullptr;
    AiBossHeli_Gun* left = nullptr;
    AiBossHeli_Gun* right = nullptr;
};

TEST_F(VehiclesTest, ACarAtTenPercentShowsTheWorstStageFirstThenTheOthers) {
    // 90 off a health of 100 leaves 10, low enough for every stage at once, yet one hit reveals
    // only one stage, beginning with Hurt3.
    car->GetHit(90);
    EXPECT_TRUE(Shown("Car/Hurt3"));
    EXPECT_FALSE(Shown("Car/Hurt2"));
    EXPECT_FALSE(Shown("Car/Hurt1"));
    car->GetHit(1);
    EXPECT_TRUE(Shown("Car/Hurt2"));
    EXPECT_FALSE(Shown("Car/Hurt1"));
    car->GetHit(1);
    EXPECT_TRUE(Shown("Car/Hurt1"));
    EXPECT_FALSE(car->IsDead);
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 3);
}

TEST_F(VehiclesTest, ACarDestroyedByAHitCountsOnlyAtItsExplosionAndOnce) {
    // 150 is more than the car's 100 health, so this one hit kills it. The tag and layer change
    // within the call, but the kill is not yet counted.
    combat::peers::HitVehicles(*car->gameObject(), 150);
    EXPECT_TRUE(car->IsDead);
    EXPECT_EQ(car->gameObject()->layer(), engine::Layers::kIgnoreRaycast);
    EXPECT_EQ(car->gameObject()->tag(), "Untagged");
    EXPECT_EQ(controller->TotalEnemies, 10);
    combat::peers::HitVehicles(*car->gameObject(), 150);  // a hit on the wreck does nothing
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 1);

    w.StepSeconds(1.0);  // the death roll raises ExpodeCar at 0.6 s
    EXPECT_TRUE(car->IsExploded);
    EXPECT_EQ(controller->TotalEnemies, 9);
    EXPECT_TRUE(Shown("Car/Wreck"));
    EXPECT_FALSE(Shown("Car/TireSmoke"));
    // The explosion removes the turret altogether and hands the chassis over to physics.
    EXPECT_EQ(Obj("Car/Body/Turret"), nullptr);
    auto* chassis = Get<engine::Rigidbody>("Car/Body/Chassis");
    ASSERT_TRUE(chassis);
    EXPECT_FALSE(chassis->isKinematic());

    car->ExpodeCar();  // the event firing again, or a blast on the wreck
    EXPECT_EQ(controller->TotalEnemies, 9);
    EXPECT_EQ(audio().Count("vehicles_explosion"), 1);
    // The explosion came about 0.4 s before the previous wait ended, so the wreck must be gone
    // within some 4.5 s of it.
    w.StepSeconds(4.1);
    EXPECT_EQ(Obj("Car"), nullptr);
}

TEST_F(VehiclesTest, ACarExplodingAfterTheMissionEndedCountsNothing) {
    car->GetHit(150);
    // The car is already dead but has not exploded, so the explosion falls after the mission's end
    // and the total stays at 10.
    controller->MissionFailed();
    w.StepSeconds(1.0);
    EXPECT_TRUE(car->IsExploded);
    EXPECT_EQ(controller->TotalEnemies, 10);
}

TEST_F(VehiclesTest, AnElectricBoxSparesTheCarABarrelDestroysIt) {
    Get<ElectricShock_Script>("Box")->ElectricShockExplode();
    w.Step();
    EXPECT_FALSE(car->IsDead);
    // Full health shows that the shock did no damage at all, not merely too little to kill.
    EXPECT_FLOAT_EQ(car->health, 100);
    Get<Explosive_script>("Barrel")->ExplodeObject();
    // Checked without a step in between: the barrel deals its damage inside ExplodeObject, and
    // only the kill waits for the car's explosion.
    EXPECT_TRUE(car->IsDead);
    w.StepSeconds(1.0);
    EXPECT_EQ(controller->TotalEnemies, 9);
}

TEST_F(VehiclesTest, CarsShootOnTheirClockOnlyAfterTheMissionStartsAndNeverAfterItEnds) {
    links::SetVehicleTargets(Obj("Player/Model")->transform());
    EXPECT_EQ(left->player.get(), Obj("Player/Model")->transform());
    // Inactive guns fire nothing, so each bullet counted below is the car's.
    left->gameObject()->SetActive(false);  // the car alone
    right->gameObject()->SetActive(false);
    EXPECT_EQ(FiredDuring(2.5), 0);  // waiting for the start button
    StartMission();
    w.Step(2);
    EXPECT_TRUE(car->CanShoot);
    // The start reaches the guns too, although their objects are inactive.
    EXPECT_TRUE(left->CanShoot && right->CanShoot);
    EXPECT_EQ(Bullets(), 1);  // the clock was past AttackTimeDelay: at once
    // The bullet fired at the start is already in the air and is left out, so these are the three
    // that follow it.
    EXPECT_EQ(FiredDuring(3.0), 3);  // one a second

    controller->MissionFailed();
    // Three seconds would have held three more shots.
    EXPECT_EQ(FiredDuring(3.0), 0);
    EXPECT_FALSE(Shown("Car/Body/Turret/Barrel/MuzzleFlash"));
}

TEST_F(VehiclesTest, TheHelicopterIgnoresShotsWhileAGunWorks) {
    heli->GetHit(1000);
    left->GetHit(1000);
    // The right gun still works, so losing one gun is not enough to open the body to damage.
    heli->GetHit(1000);
    EXPECT_FALSE(heli->IsDead);
    EXPECT_FLOAT_EQ(heli->health, 100);
    EXPECT_EQ(audio().Count("vehicles_metal_hit"), 1);  // only the gun's
    EXPECT_TRUE(left->IsDestroyed);
    EXPECT_EQ(left->gameObject()->tag(), "Untagged");
    EXPECT_EQ(controller->TotalEnemies, 10);  // a gun is no kill
}

// One blast reaches the three colliders in its own order: the body takes damage only when it
// comes after both guns.
TEST_F(VehiclesTest, ABlastOnGunsAndBodyDamagesTheBodyOnlyWhenItComesLast) {
    struct Case {
        const char* name;
        bool bodyFirst;
    };
    for (const Case c : {Case{"body first", true}, Case{"body last", false}}) {
        SCOPED_TRACE(c.name);
        // Both orders run inside one test, so the world is rebuilt by hand for each case. SetUp
        // must follow Restart to point heli, left and right at the new objects.
        TearDown();
        w.Restart();
        SetUp();
        if (c.bodyFirst) combat::peers::HitVehicles(*heli->gameObject(), 1000);
        combat::peers::HitVehicles(*left->gameObject(), 1000);
        combat::peers::HitVehicles(*right->gameObject(), 1000);
        if (!c.bodyFirst) combat::peers::HitVehicles(*heli->gameObject(), 1000);
        EXPECT_TRUE(left->IsDestroyed && right->IsDestroyed);
        // A hit on the body while a gun works is lost, not saved up: 1000 first leaves the
        // helicopter alive even after both guns fall, while 1000 last kills it.
        EXPECT_EQ(heli->IsDead, !c.bodyFirst);
    }
}

// The first due shot only warns; the bullet comes hitParticalDelayTime after the next shot
// would have been due, and from then on one a fireRate.
TEST_F(VehiclesTest, TheGunsWarningDelaysItsFirstBulletByHalfASecond) {
    links::SetVehicleTargets(Obj("Player/Model")->transform());
    // Lets the gun's clock run past its fireRate, so that a shot is due as soon as CanShoot is
    // set.
    w.StepSeconds(2.1);
    // Set on this gun alone and without starting the mission, so the car and the other gun add no
    // bullets.
    left->CanShoot = true;
    w.Step();
    EXPECT_TRUE(Shown("Boss/Heli/LeftGun/Warning"));
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(FiredDuring(1.45), 0);  // fireRate 1 + 0.5
    // Counted from the warning, this window runs from 1.45 to 1.55 s and holds the bullet due at
    // 1.5 s. The next two come at 2.5 and 3.5 s, inside the wait that ends at 3.55 s.
    EXPECT_EQ(FiredDuring(0.1), 1);
    EXPECT_EQ(FiredDuring(2.0), 2);
    left->GetHit(1000);
    EXPECT_FALSE(Shown("Boss/Heli/LeftGun/Warning"));
}

TEST_F(VehiclesTest, TheHelicopterDodgesOnceArmourIsGoneAndExplodesAsOneKill) {
    left->GetHit(1000);
    right->GetHit(1000);
    auto* anim = Get<engine::Animator>("Boss/Heli");
    // The two waits end at 2.9 and 3.1 s, which pins the first dodge to about 3 s after the guns
    // are lost.
    w.StepSeconds(2.9);
    EXPECT_EQ(anim->GetInteger("state"), 0);
    w.StepSeconds(0.2);
    const int dodge = anim->GetInteger("state");
    // Either dodge state is accepted, since the test does not fix which one is picked.
    EXPECT_TRUE(dodge == 17 || dodge == 18) << dodge;
    w.StepSeconds(0.7);
    EXPECT_EQ(anim->GetInteger("state"), 0);

    heli->GetHit(100);
    EXPECT_TRUE(heli->IsDead);
    EXPECT_EQ(anim->GetInteger("state"), 99);
    // The kill must be counted between 3.4 and 3.6 s after death, not at the fatal hit.
    w.StepSeconds(3.4);
    EXPECT_EQ(controller->TotalEnemies, 10);
    w.StepSeconds(0.2);
    EXPECT_EQ(controller->TotalEnemies, 9);
    EXPECT_FALSE(Get<engine::Rigidbody>("Boss/Heli/Cabin")->isKinematic());
    w.StepSeconds(4.1);
    // The whole Boss object goes, and the total stays at 9: guns and body together make one kill.
    EXPECT_EQ(Obj("Boss"), nullptr);
    EXPECT_EQ(controller->TotalEnemies, 9);
}

TEST_F(VehiclesTest, BoatsArriveOneAfterAnotherUpToTheirNumberAndNoneAfter) {
    auto* lane = Get<NpcBoatManager>("BoatLane");
    ASSERT_EQ(NpcBoatManager::instance.get(), lane);
    w.StepSeconds(1.0);
    EXPECT_EQ(Count<NpcBoat>(), 0);  // not before the start button
    StartMission();
    // The first boat must appear between 0.3 and 0.5 s after the start.
    w.StepSeconds(0.3);
    EXPECT_EQ(Count<NpcBoat>(), 0);
    w.StepSeconds(0.2);
    ASSERT_EQ(Count<NpcBoat>(), 1);

    std::vector<bool> sides;
    for (int boat = 0; boat < 3; ++boat) {
        std::vector<NpcBoat*> live;
        // A sunk boat may still be in the world, so only boats not yet destroyed are taken.
        for (NpcBoat* b : w->FindObjectsOfType<NpcBoat>())
            if (!b->IsDestroyed) live.push_back(b);
        ASSERT_EQ(live.size(), 1u) << "boat " << boat;
        sides.push_back(live[0]->IsLeftSide);
        w.StepSeconds(3.6);  // it enters, holds fire 3.5 s, then shoots
        EXPECT_TRUE(live[0]->CanShoot);
        live[0]->GetHit(100);
        // Gives 9, 8 and 7 for the three boats.
        EXPECT_EQ(controller->TotalEnemies, 9 - boat);  // counted at once
        // Time enough for the next boat to arrive. After the third one this wait must bring none.
        w.StepSeconds(0.5);
    }
    EXPECT_EQ(sides, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(lane->TotalSpwanedBoats, 3);
    EXPECT_TRUE(engine::Log::CapturedContains("No More Boats Can Spwan"));
    w.StepSeconds(1.0);
    int live = 0;
    for (NpcBoat* b : w->FindObjectsOfType<NpcBoat>()) live += b->IsDestroyed ? 0 : 1;
    EXPECT_EQ(live, 0);
}

}  // namespace
