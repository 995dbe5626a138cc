// Damage by body part, the two ways of dying and the once-only death count.
#include <cmath>

#include "EnemyTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace enemiestest {
namespace {

using engine::GameObject;

// One hit and its outcome. The ragdoll and shockDeath fields are read only when dies is true.
struct HitCase {
    const char* name;
    bool head;
    float damage, force;
    bool shock;
    float threshold;  // forceToDestroyInRigidbodyStyle
    bool dies, ragdoll, shockDeath;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class SoldierHitTest : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

// Sends one hit through a body part and checks the whole result: the kill count, the layers and
// which of animation or physics now moves the body.
TEST_P(SoldierHitTest, BodyPartDecidesDeathAndItsKind) {
    const HitCase& c = GetParam();
    a->forceToDestroyInRigidbodyStyle = c.threshold;
    // Set to a known tag so that the change to Untagged, which only a ragdoll death makes, can be
    // told from the starting value.
    a->gameObject()->setTag("EnemyBody");
    (c.head ? Head(a) : Torso(a))->ApplyDamage(c.damage, c.force, c.shock);
    w.Step();

    EXPECT_EQ(a->isDead, c.dies);
    // The scene starts with 2 kills to go, so a death leaves 1 and a wound leaves 2.
    EXPECT_EQ(controller->TotalEnemies, c.dies ? 1 : 2);
    if (!c.dies) {
        EXPECT_FLOAT_EQ(a->health, 100 - c.damage);
        EXPECT_EQ(a->gameObject()->layer(), 0);
        return;
    }
    engine::Animator* anim = a->animator.get();
    EXPECT_FALSE(a->agent->enabled());
    EXPECT_EQ(a->gameObject()->layer(), engine::Layers::kIgnoreRaycast);
    // Animator and physics exclude each other. A ragdoll has the animator off, colliders on and
    // bodies not kinematic; an animated death has all three the other way round, or the two would
    // fight over the same parts.
    EXPECT_EQ(anim->enabled(), !c.ragdoll);
    EXPECT_EQ(a->gameObject()->tag(), c.ragdoll ? "Untagged" : "EnemyBody");
    for (auto& part : a->BodyParts) {
        EXPECT_EQ(part->layer(), engine::Layers::kIgnoreRaycast) << part->name();
        EXPECT_EQ(part->GetComponent<engine::Collider>()->enabled(), c.ragdoll) << part->name();
        EXPECT_EQ(part->GetComponent<engine::Rigidbody>()->isKinematic(), !c.ragdoll) << part->name();
    }
    if (!c.ragdoll) {
        EXPECT_TRUE(anim->GetBool("IsDead"));
        EXPECT_EQ(anim->GetBool("ShockDeath"), c.shockDeath);
        // Exact comparison works here, since small whole numbers have exact float values.
        const float v = anim->GetFloat("DeadVal");
        EXPECT_TRUE(v == 0 || v == 1 || v == 2) << v;
        // The parameters are set at once, but the animator needs further frames to enter the state
        // they lead to.
        w.Step(2);
        const std::string& state = anim->currentStateName();
        // rfind from position 0 tests for a prefix: Death matches Death0 to Death2 but not
        // ShockDeath, which begins differently.
        EXPECT_EQ(state.rfind(c.shockDeath ? "ShockDeath" : "Death", 0), 0u) << state;
    }
}

// A head hit kills even with 0 damage, and shock does not change its kind of death. For the body,
// force at or above the threshold gives a ragdoll: 500 against 500 does, 499.9 does not. That test
// comes before shock, so an electric hit of force 10 is a shock death under a threshold of 500 but
// a ragdoll under 10.
INSTANTIATE_TEST_SUITE_P(
    Hits, SoldierHitTest,
    ::testing::Values(
        HitCase{"BodyShotWounds", false, 20, 20, false, 500, false, false, false},
        HitCase{"HeadShotOfZeroKills", true, 0, 20, false, 500, true, false, false},
        HitCase{"HeadInElectricBlastIsNoShockDeath", true, 1000, 10, true, 500, true, false, false},
        HitCase{"ForceAtThresholdIsRagdoll", false, 100, 500, false, 500, true, true, false},
        HitCase{"ForceJustBelowIsAnimated", false, 100, 499.9f, false, 500, true, false, false},
        HitCase{"BarrelBlastIsRagdoll", false, 1000, 1000, false, 500, true, true, false},
        HitCase{"ElectricBoxIsShockDeath", false, 1000, 10, true, 500, true, false, true},
        HitCase{"ElectricBoxUnderLowThresholdIsRagdoll", false, 1000, 10, true, 10, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Later hits arrive by torso, by head and directly through TakeDamage, and the count still drops
// only from 2 to 1. Counting a body twice would end the mission with the second soldier alive.
TEST_F(EnemyTest, DeathIsCountedOnceWhateverHitsTheBodyAfterwards) {
    Torso(a)->ApplyDamage(100, 20, false);
    Head(a)->ApplyDamage(50, 1000, false);
    Torso(a)->ApplyDamage(1000, 1000, false);
    a->TakeDamage(5, 0, true);
    EXPECT_EQ(controller->TotalEnemies, 1);
    EXPECT_FALSE(controller->MissionOver);
    // Still animated (the first death), not turned into a ragdoll by the later blast.
    EXPECT_TRUE(a->animator->enabled());

    Head(b)->ApplyDamage(0, 0, false);
    EXPECT_EQ(controller->TotalEnemies, 0);
    EXPECT_TRUE(controller->MissionOver);
}

TEST_F(EnemyTest, DeadSoldierIsRemovedAfterDeathDelayAndDropsItsProp) {
    GameObject* prop = a->Props.at(static_cast<size_t>(a->PropToUse)).get();
    ASSERT_TRUE(prop && prop->activeSelf());
    // Refs, because both objects are destroyed during the test and the raw pointers cannot tell
    // that.
    engine::Ref<GameObject> soldier = a->gameObject();
    engine::Ref<GameObject> dropped = prop;
    const float propY = prop->transform()->position().y;

    Head(a)->ApplyDamage(20, 20, false);
    // Checked without a step: the prop is let go inside the hit itself. Still attached, it would
    // be destroyed along with the soldier.
    EXPECT_EQ(prop->transform()->parent(), nullptr);
    EXPECT_NE(prop->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(prop->GetComponent<engine::BoxCollider>(), nullptr);

    // Stops 0.1 s short of the delay and then goes 0.1 s past it, so removal that is clearly early
    // or late fails.
    w.StepSeconds(a->DeathDelay - 0.1);
    EXPECT_TRUE(soldier);
    w.StepSeconds(0.2);
    EXPECT_FALSE(soldier);
    ASSERT_TRUE(dropped);
    // It popped off and fell to the ground, where it lies until its time is up.
    EXPECT_LT(dropped->transform()->position().y, propY);
    // The small margin below zero allows for settling, while a prop that fell through the ground
    // would be far lower.
    EXPECT_GT(dropped->transform()->position().y, -0.1f);
    w.StepSeconds(9.0);
    EXPECT_FALSE(dropped);
}

TEST_F(EnemyTest, RagdollPartsAreThrownBackwardsFromTheSoldier) {
    // Taken before the hit, while the soldier still stands as it did when struck.
    const engine::Vec3 back = -a->transform()->forward();
    GameObject* torso = Part(a, "Model/Torso");
    const engine::Vec3 start = torso->transform()->position();
    // The threshold is left as the template has it, so this test needs it to be 500 or less; above
    // that the death would be animated.
    Torso(a)->ApplyDamage(500, 500, false);
    w.StepSeconds(0.3);
    const engine::Vec3 moved = torso->transform()->position() - start;
    // The dot product keeps only the movement along the backward direction, so a part thrown
    // sideways does not pass.
    EXPECT_GT(glm::dot(moved, back), 1.0f);
}

// Counts active objects instead of testing fixed indices, since the choice may differ between
// soldiers. The last check ties the visible prop to PropToUse, the one dropped at death.
TEST_F(EnemyTest, SoldierWearsOneGunAndOneProp) {
    for (AiScript* s : {a, b}) {
        int guns = 0, props = 0;
        for (auto& g : s->Guns) guns += g->activeSelf();
        for (auto& p : s->Props) props += p->activeSelf();
        EXPECT_EQ(guns, 1);
        EXPECT_EQ(props, 1);
        EXPECT_TRUE(s->Props.at(static_cast<size_t>(s->PropToUse))->activeSelf());
    }
}

}  // namespace
}  // namespace enemiestest
