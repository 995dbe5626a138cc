// The soldier content holds what the code indexes without checking, and its effects end.
#include "EnemyTestWorld.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Assets.h"

namespace enemiestest {
namespace {

TEST_F(EnemyTest, SoldierTemplateHasWhatTheBrainIndexes) {
    // These are assertions because the rest of the test, and the soldier's own code, index the
    // lists by position.
    ASSERT_GE(a->Guns.size(), 1u);
    ASSERT_GE(a->Props.size(), 4u);
    EXPECT_TRUE(a->agent);
    EXPECT_TRUE(a->animator && a->projectile && a->projectileSpwan && a->MuzzleFlash);
    int heads = 0;
    for (auto& part : a->BodyParts) {
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->CompareTag("EnemyBody") || part->CompareTag("EnemyHead")) << part->name();
        // The comparison adds 1 for a head, so the total proves that exactly one part counts as
        // the head.
        heads += part->CompareTag("EnemyHead");
        EXPECT_NE(part->GetComponent<engine::Collider>(), nullptr) << part->name();
        auto* rb = part->GetComponent<engine::Rigidbody>();
        ASSERT_NE(rb, nullptr) << part->name();
        // While alive the parts follow the animation. Only a ragdoll death hands them to physics
        // by clearing this flag.
        EXPECT_TRUE(rb->isKinematic()) << part->name();
        auto* bp = part->GetComponent<AiBodyPart>();
        ASSERT_NE(bp, nullptr) << part->name();
        // A hit on a part reaches its soldier through this reference. Were it to point at another
        // soldier, the wrong one would be hurt.
        EXPECT_EQ(bp->aiScript.get(), a);
        EXPECT_EQ(bp->isHead, part->CompareTag("EnemyHead"));
    }
    EXPECT_EQ(heads, 1);
    // The props start hidden; only the chosen one shows.
    for (auto& p : a->Props) EXPECT_EQ(p->GetComponent<engine::Collider>(), nullptr) << p->name();
}

TEST_F(EnemyTest, FireClipShootsThenHidesTheFlashAndEveryDeathHasAState) {
    auto controllerAsset = engine::Assets::Load<engine::AnimatorController>("soldier");
    // A missing state gives a negative index, which the cast turns into a huge one. at() then
    // throws and fails the test instead of reading past the end.
    const engine::AnimatorState& fire = controllerAsset->states.at(static_cast<size_t>(controllerAsset->FindState("Fire")));
    ASSERT_TRUE(fire.clip);
    ASSERT_TRUE(fire.clip->loop);
    // Starting from -1 makes a missing event fail: without Fire the first check fails, and without
    // ResetAttack -1 is not greater than fireAt. The order matters, as the reset hides the flash
    // that the shot turned on.
    float fireAt = -1, resetAt = -1;
    for (const auto& ev : fire.clip->events) {
        if (ev.function == "Fire") fireAt = ev.time;
        if (ev.function == "ResetAttack") resetAt = ev.time;
    }
    EXPECT_GE(fireAt, 0);
    EXPECT_GT(resetAt, fireAt);
    // DeadVal is 0, 1 or 2, and the three numbered death states match that range.
    for (const char* s : {"Idle", "Walk", "Fire", "Death0", "Death1", "Death2", "ShockDeath"})
        EXPECT_GE(controllerAsset->FindState(s), 0) << s;
}

TEST_F(EnemyTest, EnemyBulletCarriesItsRicochet) {
    engine::GameObject* o = w->InstantiateTemplate("EnemyBullet", {0, 1, 0}, engine::Quat(1, 0, 0, 0));
    auto* bullet = o->GetComponent<AiBulletScript>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->RicSource);
    // An empty list would leave the bullet nothing to pick from on arrival, and the loop below
    // would pass without checking anything.
    EXPECT_FALSE(bullet->ricsounds.empty());
    for (const auto& clip : bullet->ricsounds) ASSERT_TRUE(clip);
}

TEST_F(EnemyTest, BloodEffectsPlayOutWithinASecond) {
    for (const char* name : {"BloodImpact_1", "BloodImpact_2", "BloodImpact_3"}) {
        engine::GameObject* o = w->InstantiateTemplate(name, {0, 1, 0}, engine::Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr) << name;
        engine::Ref<engine::GameObject> fx = o;
        EXPECT_TRUE(o->activeSelf());
        w.StepSeconds(1.0);
        // The effect switches itself off but is not destroyed, so the Ref must still hold while
        // activeSelf is false.
        ASSERT_TRUE(fx);
        EXPECT_FALSE(fx->activeSelf()) << name;
    }
}

}  // namespace
}  // namespace enemiestest
