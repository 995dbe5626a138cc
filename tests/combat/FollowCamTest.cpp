// The mover of rockets and the follow camera: arrival in its time whatever the distance.
#include "CombatTestWorld.h"
#include "combat/FollowCam_Script.h"

using namespace engine;

namespace combattest {
namespace {

TEST_F(CombatTest, FollowCamArrivesInItsTimeWhateverTheDistance) {
    struct Row { Vec3 target; float time; float halfwayAt; } rows[] = {
        {{0, 0, 5}, 2, 1}, {{0, 0, 80}, 2, 1}, {{30, 40, 0}, 0.5f, 0.25f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target.z);
        GameObject* parent = w->CreateObject("Carrier");
        GameObject* o = w->CreateObject("Mover", parent->transform());
        auto* m = o->AddComponent<FollowCam_Script>();
        m->time = r.time;
        m->target = r.target;
        w.StepSeconds(r.halfwayAt);
        EXPECT_EQ(o->transform()->parent(), nullptr);  // it leaves its carrier at once
        EXPECT_NEAR(math::Distance(o->transform()->position(), r.target), glm::length(r.target) / 2, 0.05f * glm::length(r.target));
        w.StepSeconds(r.halfwayAt + 0.1);
        EXPECT_LT(math::Distance(o->transform()->position(), r.target), m->stopDistance);
        Vec3 f = o->transform()->forward();
        EXPECT_GT(glm::dot(f, glm::normalize(r.target)), 0.999f);  // faces where it flew
    }
}

TEST_F(CombatTest, FollowCamWithoutTargetOrTimeIsSafe) {
    GameObject* o = w->CreateObject("Mover");
    o->transform()->setPosition({1, 2, 3});
    auto* m = o->AddComponent<FollowCam_Script>();
    w.Step(10);
    EXPECT_EQ(o->transform()->position(), Vec3(1, 2, 3));
    EXPECT_FALSE(m->speedSet);
    m->time = 0;  // no flight time: there at once, never a 0/0 speed
    m->target = {1, 2, 3};
    w.Step();
    EXPECT_EQ(o->transform()->position(), Vec3(1, 2, 3));
    m->speedSet = false;
    m->target = {4, 5, 6};
    w.Step();
    EXPECT_EQ(o->transform()->position(), Vec3(4, 5, 6));
}

}  // namespace
}  // namespace combattest
