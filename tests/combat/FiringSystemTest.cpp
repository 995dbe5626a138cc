// Shots of the three weapon classes against the combat_range rig: what the ray hits, the aim
// point of the next tracer, the short slow motion, the rifle's flash and kick.
#include "CombatTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "combat/FollowCam_Script.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace combattest {
namespace {

struct SniperCase {
    const char* name;
    const char* targetTag;  // null: target removed
    bool wall;
    float timeScale;        // right after the shot
    bool detection;
    Vec3 aim;               // aim point of the next tracer
};
void PrintTo(const SniperCase& c, std::ostream* os) { *os << c.name; }

// The spawn point is turned 90 degrees: a sky shot aims along its forward (+X), not the view's.
const SniperCase kSniperCases[] = {
    {"body", "EnemyBody", true, 0.25f, true, {0, 0, 19.5f}},
    {"head", "EnemyHead", true, 0.25f, true, {0, 0, 19.5f}},
    {"npc", "NPC", true, 0.25f, true, {0, 0, 19.5f}},
    {"scenery", "Untagged", true, 1.0f, false, {0, 0, 19.5f}},
    {"wall", nullptr, true, 1.0f, false, {0, 0, 29.5f}},
    {"sky", nullptr, false, 1.0f, false, {100.0f, -0.2f, 0.5f}},
};

class SniperShot : public CombatTest, public ::testing::WithParamInterface<SniperCase> {};

TEST_P(SniperShot, AimPointTimeScaleAndDispatch) {
    const SniperCase& c = GetParam();
    if (c.targetTag) target->setTag(c.targetTag);
    target->SetActive(c.targetTag != nullptr);
    wall->SetActive(c.wall);
    ZoomIn();
    Log::ClearCaptured();
    Hold("Fire", false);

    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_EQ(fire->snipperEnemyDetection, c.detection);
    EXPECT_NEAR(fire->sniperbulletTarget.x, c.aim.x, 1e-3f);
    EXPECT_NEAR(fire->sniperbulletTarget.y, c.aim.y, 1e-3f);
    EXPECT_NEAR(fire->sniperbulletTarget.z, c.aim.z, 1e-3f);
    EXPECT_EQ(fire->snipperBullets, 6);
    bool hitSomething = c.targetTag || c.wall;
    EXPECT_EQ(LogCount("Give Damage :- "), hitSomething ? 1 : 0);
    EXPECT_EQ(LogCount("SlowMotion Activeted by :"), c.detection ? 1 : 0);
    if (c.detection) {
        EXPECT_TRUE(Log::CapturedContains(std::string("SlowMotion Activeted by :") + c.targetTag));
    }

    // Every shot ends in one zoom-out; the slow motion ends after 0.5 game seconds even though
    // the scope view closes 0.3 game seconds after the shot.
    w.StepSeconds(3.0);
    EXPECT_FALSE(Scoped());
    EXPECT_TRUE(player->CamCheck);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Targets, SniperShot, ::testing::ValuesIn(kSniperCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, SlowMotionEndKeepsAScaleSetMeanwhile) {
    struct Row { float setMeanwhile; float expected; } rows[] = {{-1, 1.0f}, {0.1f, 0.1f}, {0.01f, 0.01f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.setMeanwhile);
        Time::setTimeScale(1.0f);
        Shoot();  // 1 s of real time: still inside the 0.5 game s at 0.25
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.25f);
        if (r.setMeanwhile >= 0) Time::setTimeScale(r.setMeanwhile);
        w.StepSeconds(r.setMeanwhile > 0 ? 0.5 / r.setMeanwhile + 1.0 : 3.0);
        EXPECT_FLOAT_EQ(Time::timeScale(), r.expected);
        Time::setTimeScale(1.0f);
        w.StepSeconds(3.0);  // reload wait, if any
    }
}

struct RifleCase {
    const char* name;
    const char* targetTag;  // null: only the wall
    bool flash;
};
void PrintTo(const RifleCase& c, std::ostream* os) { *os << c.name; }

const RifleCase kRifleCases[] = {
    {"wall", nullptr, false},
    {"scenery", "Untagged", false},
    {"body", "EnemyBody", true},
    {"explosive", "Explosive", true},
};

class RifleHold : public CombatTest, public ::testing::WithParamInterface<RifleCase> {};

TEST_P(RifleHold, DamagesEveryFrameFlashesOnlyOnTargets) {
    const RifleCase& c = GetParam();
    fire->gunType = GunType::Rifle;
    if (c.targetTag) target->setTag(c.targetTag);
    target->SetActive(c.targetTag != nullptr);
    ZoomIn();
    Log::ClearCaptured();
    const int frames = 30;
    w.Step(frames);

    EXPECT_EQ(LogCount("Give Damage :- "), frames);
    EXPECT_EQ(Obj("Player/ScopeView/RifleMuzzle")->activeSelf(), c.flash);
    auto* shake = fire->GetComponent<Animator>();
    EXPECT_EQ(shake->GetBool("Rifle"), c.flash);
    // Bullets are spent by the firing clip, which plays only while "Rifle" is on.
    if (c.flash) {
        EXPECT_LT(fire->rifleBullets, 30);
    } else {
        EXPECT_EQ(fire->rifleBullets, 30);
    }

    Hold("Fire", false);
    EXPECT_FALSE(Obj("Player/ScopeView/RifleMuzzle")->activeSelf());
    EXPECT_FALSE(Scoped());  // the rifle closes the scope at once
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RifleHold, ::testing::ValuesIn(kRifleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, RifleRunsDryThenReloads) {
    fire->gunType = GunType::Rifle;
    fire->rifleBullets = 3;
    ZoomIn();
    w.StepSeconds(1.0);  // the clip spends the three bullets; the empty rifle zooms out
    EXPECT_FALSE(Scoped());
    Hold("Fire", false);
    w.StepSeconds(1.0);
    EXPECT_TRUE(player->Reloading);
    EXPECT_EQ(fire->rifleBullets, 30);
}

TEST_F(CombatTest, RocketFlysToTheHitPointInItsTime) {
    fire->gunType = GunType::RPG;
    target->SetActive(false);
    ZoomIn();
    Hold("Fire", false);
    GameObject* rocket = w->Find("Rocket");
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(Obj("Player/ScopeView/RPGMuzzle")->activeSelf());
    EXPECT_EQ(fire->RPGBullets, 0);
    EXPECT_EQ(LogCount("Give Damage :- "), 0);  // the launcher's ray deals no damage
    w.StepSeconds(1.0);
    EXPECT_NEAR(rocket->transform()->position().z, 15.0f, 0.6f);  // halfway after 1 of its 2 s
    w.StepSeconds(1.2);
    EXPECT_NEAR(rocket->transform()->position().z, 29.5f, 0.01f);
}

// The launcher sits below the eye. In the open the rocket leaves from it; over a sandbag that
// the aim ray just clears (the launcher's own line to the target runs through it) the rocket
// leaves from the aim ray and flies along it, so it goes where the crosshair's ray went.
TEST_F(CombatTest, RocketFliesWhereTheAimRayGoesOverCover) {
    struct Case {
        const char* name;
        bool sandbag;
        bool onAimRay;  // else from the launcher
    } cases[] = {{"open", false, false}, {"over_a_sandbag", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fire->gunType = GunType::RPG;
        fire->RPGinaccuracy = 0;
        GameObject* bag = nullptr;
        if (c.sandbag) {
            bag = w->CreateObject("Sandbag");
            bag->transform()->setPosition({0, -0.52f, 10});  // its top just under the aim ray
            bag->AddComponent<BoxCollider>()->setSize({4, 1, 1});
        }
        ZoomIn();
        Hold("Fire", false);
        GameObject* rocket = w->Find("Rocket");
        ASSERT_NE(rocket, nullptr);
        const Vec3 start = rocket->transform()->position();
        const Vec3 aim = rocket->GetComponent<FollowCam_Script>()->target;
        EXPECT_NEAR(aim.z, 19.5f, 1e-3f);  // the aim ray's hit on the target
        // The aim ray runs from the eye through that hit.
        const Vec3 eye = fire->transform()->position();
        const Vec3 dir = glm::normalize(aim - eye);
        auto offRay = [&](const Vec3& p) { return glm::length(glm::cross(p - eye, dir)); };
        const Vec3 launcher = Obj("Player/ScopeView/RPGSpawn")->transform()->position();
        if (c.onAimRay) {
            EXPECT_LT(offRay(start), 1e-3f);
            EXPECT_NEAR(glm::dot(start - eye, dir), 0.5f, 0.01f);  // abreast of the launcher
        } else {
            EXPECT_LT(glm::distance(start, launcher), 0.05f);  // the view has kicked since
            EXPECT_GT(offRay(start), 0.25f);
        }
        RaycastHit first;
        ASSERT_TRUE(Physics::Raycast(start, aim - start, first, glm::distance(start, aim) + 0.1f));
        EXPECT_EQ(first.collider->gameObject(), target) << "the flight runs into "
                                                         << first.collider->gameObject()->name();
        float farthest = 0;
        for (int i = 0; i < 150; ++i) {
            farthest = std::max(farthest, offRay(rocket->transform()->position()));
            w.Step();
        }
        EXPECT_LT(glm::distance(rocket->transform()->position(), aim), 0.25f);  // arrived
        if (c.onAimRay) {
            EXPECT_LT(farthest, 1e-3f);
        }
        if (bag) w->Destroy(bag);
        w->Destroy(rocket);
        w.StepSeconds(2.0);  // the launcher's reload
    }
}

TEST_F(CombatTest, RocketIntoTheSkyLaunchesNothing) {
    fire->gunType = GunType::RPG;
    target->SetActive(false);
    wall->SetActive(false);
    ZoomIn();
    Hold("Fire", false);
    EXPECT_EQ(w->Find("Rocket"), nullptr);
    EXPECT_EQ(fire->RPGBullets, 0);
    w.StepSeconds(1.0);
    EXPECT_TRUE(player->Reloading);  // the launcher reloads after every rocket
    EXPECT_EQ(fire->RPGBullets, 1);
}

TEST_F(CombatTest, KeyRewardIsTakenOnce) {
    target->setTag("Key_Reward");
    Shoot();
    EXPECT_EQ(w->Find("Target"), nullptr);
    EXPECT_NE(w->Find("Wall"), nullptr);
}

TEST_F(CombatTest, MissionFailedObjectEndsTheMission) {
    GameSceneData_Script* c = AddController(3);
    target->setTag("MissionFailed");
    Shoot();
    EXPECT_TRUE(c->MissionOver);
}

}  // namespace
}  // namespace combattest
