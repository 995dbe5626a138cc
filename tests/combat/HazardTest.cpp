// Barrels, rockets and electric boxes: the blast rules, chains, scenery and mission outcomes.
#include "CombatTestWorld.h"
#include "combat/Blast.h"
#include "combat/ElectricShock_Script.h"
#include "combat/Explosive_script.h"
#include "combat/FollowCam_Script.h"
#include "engine/scene/Assets.h"
#include "enemies/AiScript.h"
#include "enemies/EnemiesModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "enemies/AiCar.h"
#include "engine/scene/Register.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/MediationModule.h"

using namespace engine;

namespace combattest {
namespace {

// Checks what explosions do to the things around them: neighbouring barrels, soldiers, a car,
// loose scenery and a hostage. The fixture registers the component types, builds the base test
// world, then loads the hazard scene into it and adds a controller that counts five enemies.
// Blasts are set off directly or by a flying rocket, and the results are read from tags, health,
// the controller and the number of live blast effects. Blasted objects stay for a while, so the
// world is stepped on before their removal is checked.
class HazardTest : public CombatTest {
protected:
    void SetUp() override {
        // Registration comes before the scene load because scene data creates components by their
        // registered type; a type still unknown then could not be built.
        RegisterEnemiesTypes();
        RegisterMediationTypes();
        engine::RegisterAudioTypes();
        CombatTest::SetUp();
        w->AddService(AudioService::CreateSilent());
        ASSERT_TRUE(w->LoadSceneNow("combat_hazards", LoadSceneMode::Additive));
        controller = AddController(5);
        w.Step();
    }
    // Effects already marked for destruction are left out, so the result equals the number of
    // blasts only until the first effect runs out.
    int Effects() {
        int n = 0;
        for (const auto& o : w->objects())
            if (o->name() == "BlastFx" && !o->destroying()) ++n;
        return n;
    }
    GameSceneData_Script* controller = nullptr;
};

TEST_F(HazardTest, NeighbouringBarrelsGoOffInTheSameFrameEachOnce) {
    GameObject* a = w->Find("BarrelA");
    GameObject* b = w->Find("BarrelB");
    auto* guard = w->Find("Guard")->GetComponent<AiScript>();
    combat::ExplodeHazards(*a);
    EXPECT_EQ(a->tag(), "Untagged");
    EXPECT_EQ(b->tag(), "Untagged");
    EXPECT_EQ(Effects(), 2);
    EXPECT_TRUE(a->GetComponent<AudioSource>()->isPlaying());
    // Both blasts reach the guard; each hits his two-collider body part once.
    EXPECT_TRUE(guard->isDead);
    // Each blast takes 1000, so 100 falls to -1900. Counting both colliders of the body part in
    // both blasts would give -3900.
    EXPECT_FLOAT_EQ(guard->health, 100 - 2 * 1000);
    // Two blasts hit the guard but he dies once, so the count drops from 5 to 4 and not to 3.
    EXPECT_EQ(controller->TotalEnemies, 4);
    // The barrel breaks into its pieces.
    EXPECT_FALSE(Obj("BarrelA/Intact")->activeSelf());
    EXPECT_TRUE(Obj("BarrelA/Broken")->activeSelf());

    combat::ExplodeHazards(*a);  // a second call does nothing
    EXPECT_EQ(Effects(), 2);
    // The tag is cleared in the frame of the blast, while the barrel itself is removed later, so
    // its absence can be checked only after some time.
    w.StepSeconds(1.2);
    EXPECT_EQ(w->Find("BarrelA"), nullptr);
    EXPECT_EQ(w->Find("BarrelB"), nullptr);
}

TEST_F(HazardTest, KinematicSceneryIsReleasedAndThrownOtherScenerySkipped) {
    auto* crate = w->Find("Crate")->GetComponent<Rigidbody>();
    auto* sack = w->Find("Sack")->GetComponent<Rigidbody>();
    const Vec3 crateAt = crate->transform()->position();
    const Vec3 sackAt = sack->transform()->position();
    combat::ExplodeHazards(*w->Find("BarrelA"));
    // A kinematic body does not react to forces, so the crate must be released for the blast to
    // throw it. The half second that follows gives it time to travel.
    EXPECT_FALSE(crate->isKinematic());
    w.StepSeconds(0.5);
    EXPECT_GT(math::Distance(crate->transform()->position(), crateAt), 0.5f);
    EXPECT_LT(math::Distance(sack->transform()->position(), sackAt), 1e-3f);
    EXPECT_GT(math::Distance(Obj("BarrelA/Broken/Piece")->transform()->position(), Vec3(100, 0.5f, 0.6f)), 0.5f);
}

TEST_F(HazardTest, ElectricBoxSparesTheCarABarrelDoesNot) {
    GameObject* car = w->Find("Car");
    // Added by its registered type, as scene data adds it: a blast finds it by that name.
    auto* ai = dynamic_cast<AiCar*>(car->AddComponent(*TypeRegistry::Get().Find("AiCar")));
    ASSERT_TRUE(ai);
    auto* box = w->Find("Box")->GetComponent<ElectricShock_Script>();
    box->ElectricShockExplode();
    EXPECT_TRUE(Obj("Box/Sparks")->activeSelf());
    // The car has to come through the shock alive and at full health, because the same car is used
    // for the barrel below and its death there must be the barrel's doing.
    EXPECT_FALSE(ai->IsDead);
    EXPECT_FLOAT_EQ(ai->health, 100);

    // The same car next to a barrel.
    car->transform()->setPosition({104, 1, 0});
    w.Step();
    combat::ExplodeHazards(*w->Find("BarrelB"));
    EXPECT_TRUE(ai->IsDead);
}

TEST_F(HazardTest, ShockKillsSoldiersAsAShockDeath) {
    GameObject* guard = w->Find("Guard");
    guard->transform()->setPosition({201, 0, 1});
    w.Step();
    w->Find("Box")->GetComponent<ElectricShock_Script>()->ElectricShockExplode();
    auto* ai = guard->GetComponent<AiScript>();
    EXPECT_TRUE(ai->isDead);
    EXPECT_FLOAT_EQ(ai->health, 100 - 1000);  // two colliders, one hit
}

TEST_F(HazardTest, BlastOnAHostageEndsTheMissionOnce) {
    struct Row {
        bool tricky;
        int levelAfter;
    } rows[] = {{false, 0}, {true, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tricky);
        // The controller is shared by both rows and the first one leaves the mission over, so both
        // fields go back to their starting values here.
        controller->MissionOver = false;
        controller->Level = 0;
        GameObject* ads = w->CreateObject("Ads");
        ads->AddComponent<CustomAdsScript>()->TrickyMission = r.tricky;
        GameObject* hostage = w->Find("Hostage");
        hostage->transform()->setPosition({101, 0, 0});  // inside both barrels' blasts
        w.Step();
        combat::ExplodeHazards(*w->Find("BarrelA"));
        EXPECT_TRUE(controller->MissionOver);
        // Both blasts reach the hostage, so a level of 1 and not 2 shows that the second hit no
        // longer counts.
        EXPECT_EQ(controller->Level, r.levelAfter);  // a victory moves on one mission, once
        w->Destroy(ads);
        w.StepSeconds(1.2);
        // The barrels of the first row are gone by now. The tricky row is the last one and needs
        // no new pair.
        if (!r.tricky) {
            // A fresh pair of barrels for the second row.
            ASSERT_TRUE(w->LoadSceneNow("combat_hazards", LoadSceneMode::Additive));
            w.Step();
        }
    }
}

TEST_F(HazardTest, RocketBlastsOnceOnArrival) {
    GameObject* rocket = w->InstantiateTemplate("combat_live_rocket", {100, 0, -20}, Quat{1, 0, 0, 0});
    rocket->GetComponent<FollowCam_Script>()->target = {101, 0, 0};
    w.StepSeconds(0.6);  // arrived; it stays within its stop distance until removed
    EXPECT_EQ(Effects(), 3);  // its own blast and both barrels'
    EXPECT_EQ(w->Find("BarrelA")->tag(), "Untagged");
    w.StepSeconds(0.5);
    // A rocket resting within its stop distance must not blast again in later frames, so the count
    // stays at 3 until it is removed.
    EXPECT_EQ(Effects(), 3);
    EXPECT_EQ(w->Find("LiveRocket"), nullptr);
}

TEST_F(HazardTest, MissionThirtyRocketsBlastWithRadiusTwoAndAHalf) {
    fire->RPGBullet = Assets::Template("combat_live_rocket");
    fire->gunType = GunType::RPG;
    for (int level : {29, 30}) {
        controller->Level = level;
        Shoot();
        GameObject* rocket = w->Find("LiveRocket");
        ASSERT_NE(rocket, nullptr);
        EXPECT_FLOAT_EQ(rocket->GetComponent<Explosive_script>()->Blast_radius, level == 30 ? 2.5f : 4.0f);
        // Gives the first rocket time to go and the launcher time to reload. A rocket left over
        // from level 29 could be the one found by name in the next row, with radius 4 instead of
        // 2.5.
        w.StepSeconds(2.5);
    }
}

}  // namespace
}  // namespace combattest
