// Tracers fly to the aim point, alert the level once and count head shots only on a head.
#include "CombatTestWorld.h"
#include "combat/Explosive_script.h"
#include "combat/RifleBulletScript.h"
#include "enemies/AiScript.h"
#include "enemies/EnemiesModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Assets.h"

using namespace engine;

namespace combattest {
namespace {

class TracerFlight : public CombatTest {
protected:
    void SetUp() override {
        RegisterEnemiesTypes();
        CombatTest::SetUp();
        ASSERT_TRUE(w->LoadSceneNow("combat_soldier", LoadSceneMode::Additive));
        target->SetActive(false);
        fire->sniperBullet = Assets::Template("combat_flying_tracer");
        controller = AddController(3);
        soldier = w->Find("Soldier")->GetComponent<AiScript>();
        ASSERT_TRUE(soldier && fire->sniperBullet);
    }
    RifleBulletScript* Launch(const Vec3& to, Collider* aimed = nullptr) {
        GameObject* o = w->InstantiateTemplate("combat_flying_tracer", {0, 0, 0}, Quat{1, 0, 0, 0});
        auto* t = o->GetComponent<RifleBulletScript>();
        t->target = to;
        t->aimedCollider = aimed;
        return t;
    }
    GameSceneData_Script* controller = nullptr;
    AiScript* soldier = nullptr;
};

TEST_F(TracerFlight, FirstTracerAlertsEverySoldierOnceEvenIntoTheSky) {
    EXPECT_FALSE(soldier->aiAlerted);
    Ref<RifleBulletScript> t = Launch({0, 50, 100});
    EXPECT_TRUE(controller->AllEnemiesAlert);
    EXPECT_TRUE(soldier->aiAlerted);
    w.StepSeconds(0.5);
    EXPECT_TRUE(t);  // nothing struck: it lives its DestroyTime out
    w.StepSeconds(2.0);
    EXPECT_FALSE(t);

    soldier->aiAlerted = false;
    Launch({0, 50, 100});
    EXPECT_FALSE(soldier->aiAlerted);
}

// The launcher fires no tracer: its first rocket's blast alerts the level as a first tracer
// does. A barrel going off by itself is no shot of the player's and alerts nobody.
TEST_F(TracerFlight, FirstRocketBlastAlertsEverySoldier) {
    struct Row {
        const char* name;
        bool rocket;
    } rows[] = {{"rocket", true}, {"barrel", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        soldier->transform()->setPosition({10, 0, 15});  // out of the line of fire and the blast
        controller->AllEnemiesAlert = false;
        soldier->aiAlerted = false;
        if (r.rocket) {
            fire->gunType = GunType::RPG;
            fire->RPGBullet = Assets::Template("combat_live_rocket");
            ZoomIn();
            Hold("Fire", false);
            ASSERT_NE(w->Find("LiveRocket"), nullptr);
            EXPECT_FALSE(soldier->aiAlerted);  // still in flight
        } else {
            GameObject* barrel = w->CreateObject("Barrel");
            barrel->transform()->setPosition({50, 0, 50});
            barrel->AddComponent<Explosive_script>()->ExplodeObject();
        }
        w.StepSeconds(1.0);
        EXPECT_EQ(controller->AllEnemiesAlert, r.rocket);
        EXPECT_EQ(soldier->aiAlerted, r.rocket);
        EXPECT_FALSE(soldier->isDead);
        w.StepSeconds(2.0);
    }
}

TEST_F(TracerFlight, HeadShotCountsOnlyWhereTheTracerStrikes) {
    struct Row {
        const char* name;
        bool bodyInTheWay;
        float headShots;
    } rows[] = {{"head", false, 1}, {"body_in_front", true, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        controller->TotalHeadShots = 0;
        GameObject* head = Obj("Soldier/Head");
        GameObject* shield = nullptr;
        if (r.bodyInTheWay) {
            shield = w->CreateObject("Shield");
            shield->setTag("EnemyBody");
            shield->transform()->setPosition(head->transform()->position() - Vec3(0, 0, 3));
            shield->AddComponent<BoxCollider>();
        }
        Ref<RifleBulletScript> t = Launch(head->transform()->position(), head->GetComponent<Collider>());
        w.StepSeconds(0.3);
        EXPECT_FALSE(t);
        EXPECT_EQ(controller->TotalHeadShots, r.headShots);
        if (shield) w->Destroy(shield);
        w.Step();
    }
}

TEST_F(TracerFlight, KillingHeadShotIsCountedByItsTracer) {
    // The kill switches the head's collider off before the tracer arrives.
    fire->snipperImpactForce = 20;
    Shoot();
    ASSERT_TRUE(soldier->isDead);
    EXPECT_TRUE(Log::CapturedContains("Give Damage :- Head"));
    w.StepSeconds(0.5);
    EXPECT_EQ(controller->TotalHeadShots, 1);
}

TEST_F(TracerFlight, BodyShotFromTheRayCountsNoHeadShot) {
    GameObject* body = Obj("Soldier/Body");
    soldier->transform()->setPosition({0, 3, 15});  // the scope looks at the body now
    Shoot();
    w.StepSeconds(0.5);
    EXPECT_TRUE(Log::CapturedContains("Give Damage :- Body"));
    EXPECT_EQ(controller->TotalHeadShots, 0);
    EXPECT_NE(body, nullptr);
}

}  // namespace
}  // namespace combattest
