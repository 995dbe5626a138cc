#include "PhysicsTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physicstest::PhysicsTest;

TEST_F(PhysicsTest, KinematicBodyMadeDynamicAndPushedMovesAndFalls) {
    Load("physics_bodies");
    GameObject* crate = Obj("Crate");
    auto* rb = crate->GetComponent<Rigidbody>();
    w.StepSeconds(0.5);
    EXPECT_EQ(crate->transform()->position(), Vec3(0, 3, 0));  // kinematic: stays

    rb->setIsKinematic(false);
    rb->AddForce({3, 0, 0}, ForceMode::Impulse);
    // An impulse changes the velocity at once, before any step: 3 / 2 = 1.5.
    EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-4f);  // mass 2
    w.StepSeconds(0.3);
    Vec3 p = crate->transform()->position();
    // After 0.3 s, 1.5 * 0.3 gives about 0.45 sideways and gravity about 0.44 down from y = 3, so
    // both limits leave room.
    EXPECT_GT(p.x, 0.3f);
    EXPECT_LT(p.y, 2.8f);
    w.StepSeconds(2.0);
    p = crate->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 0.05f);  // resting on the ground
    EXPECT_GT(p.x, 1.0f);
    EXPECT_NEAR(glm::distance(rb->position(), p), 0.0f, 1e-4f);

    // Back to kinematic: it stops where it is and follows its transform again.
    rb->setIsKinematic(true);
    crate->transform()->setPosition({5, 2, 0});
    w.StepSeconds(0.5);
    EXPECT_EQ(crate->transform()->position(), Vec3(5, 2, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, crate);
    // The crate's top is 0.5 above its centre at y = 2, so the collider followed the transform
    // too.
    EXPECT_NEAR(hit.point.y, 2.5f, 0.01f);
}

TEST_F(PhysicsTest, ExplosionForceFallsOffWithDistanceAndStopsAtTheRadius) {
    // Without gravity, the explosion alone sets each velocity.
    physics->setGravity({0, 0, 0});
    auto makeBall = [&](const char* name, Vec3 at) {
        GameObject* o = w->CreateObject(name);
        o->transform()->setPosition(at);
        o->AddComponent<SphereCollider>();  // radius 0.5
        return o->AddComponent<Rigidbody>();
    };
    // Surface distances from the centre: 0.5, 2.5, 5.5 (beyond the radius of 5).
    Rigidbody* near = makeBall("near", {1, 0, 0});
    Rigidbody* mid = makeBall("mid", {0, 0, -3});
    Rigidbody* far = makeBall("far", {-6, 0, 0});
    for (Rigidbody* rb : {near, mid, far}) rb->AddExplosionForce(500, {0, 0, 0}, 5);
    w.Step(2);  // one physics step: a Force acts for 0.02 s
    // Strength falls linearly with surface distance: 1 - 0.5 / 5 = 0.9, so a mass of 1 gains 500 *
    // 0.9 * 0.02 = 9. At 2.5 the factor is 0.5 and the gain 5.
    EXPECT_NEAR(glm::length(near->velocity()), 500 * 0.9f * 0.02f, 1e-3f);
    EXPECT_NEAR(glm::length(mid->velocity()), 500 * 0.5f * 0.02f, 1e-3f);
    EXPECT_EQ(far->velocity(), Vec3(0.0f));
    EXPECT_GT(near->velocity().x, 0);  // away from the centre
    EXPECT_LT(mid->velocity().z, 0);

    // An impulse acts at once; the upwards modifier lifts.
    Rigidbody* lifted = makeBall("lifted", {3, 0, 0});
    lifted->AddExplosionForce(10, {0, 0, 0}, 5, 1.0f, ForceMode::Impulse);
    Vec3 v = lifted->velocity();
    // The modifier turns the push upwards without changing its strength: the surface is 2.5 away,
    // so the factor is 0.5 and the speed 5.
    EXPECT_NEAR(glm::length(v), 10 * (1 - 2.5f / 5), 1e-4f);
    EXPECT_GT(v.y, 0);
    EXPECT_GT(v.x, 0);
}

TEST_F(PhysicsTest, ColliderAddedAfterTheBodyKeepsItsVelocityAndGetsMass) {
    GameObject* prop = w->CreateObject("prop");
    prop->transform()->setPosition({0, 10, 0});
    auto* rb = prop->AddComponent<Rigidbody>();
    rb->AddForce({0, 3, 0}, ForceMode::Impulse);
    rb->setInterpolation(RigidbodyInterpolation::Interpolate);
    prop->AddComponent<BoxCollider>();
    // The push came before there was any collider. Adding one must not reset the velocity of 3.
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-4f);
    w.StepSeconds(0.2);
    // Rising, slowing under gravity: the shown pose lags the simulated one by under a step.
    EXPECT_NEAR(rb->velocity().y, 3.0f - 9.81f * 0.2f, 0.03f);
    float shown = prop->transform()->position().y;
    // Free flight gives 10 + 0.6 - 0.2 = 10.4. At about 1 unit per second, one 0.02 s step of lag
    // is only 0.02, well within the 0.05 allowed below.
    EXPECT_GT(shown, 10.3f);
    EXPECT_LE(shown, rb->position().y);
    EXPECT_GT(shown, rb->position().y - 0.05f);
}

TEST_F(PhysicsTest, ConstraintsAndGravitySwitchHoldTheBody) {
    GameObject* o = w->CreateObject("held");
    o->AddComponent<SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce({2, 5, 0}, ForceMode::VelocityChange);
    w.StepSeconds(0.5);
    Vec3 p = o->transform()->position();
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    // VelocityChange ignores mass, so 2 units per second for 0.5 s give 1. The upward 5 is lost to
    // the frozen axis.
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    rb->setConstraints(RigidbodyConstraints::None);
    rb->setUseGravity(false);
    // With the constraints gone, clearing the velocity leaves gravity as the only thing that could
    // move the body, and that is switched off.
    rb->setVelocity({0, 0, 0});
    w.StepSeconds(0.5);
    EXPECT_NEAR(o->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, NestedDynamicBodiesEachKeepTheirOwnMotion) {
    // A ragdoll-like chain: the child body is registered before its parent, and the parent
    // slides sideways while the child only falls.
    GameObject* hips = w->CreateObject("hips");
    GameObject* hand = w->CreateObject("hand", hips->transform());
    hand->transform()->setLocalPosition({2, 0, 0});
    hand->AddComponent<SphereCollider>()->setRadius(0.2f);
    auto* handBody = hand->AddComponent<Rigidbody>();
    hips->AddComponent<SphereCollider>()->setRadius(0.2f);
    auto* hipsBody = hips->AddComponent<Rigidbody>();
    hipsBody->setUseGravity(false);
    // Hips passes x = 2 after 0.4 s, when hand has fallen about 0.78. The two radii add up to 0.4,
    // so the bodies never touch and each motion stays its own.
    hipsBody->setVelocity({5, 0, 0});
    w.StepSeconds(1.0);
    EXPECT_NEAR(hips->transform()->position().x, 5.0f, 0.1f);
    Vec3 p = hand->transform()->position();
    // Hand would be at x = 7 if its parent's slide were carried over to it.
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_NEAR(p.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(glm::distance(p, handBody->position()), 0.0f, 1e-3f);
}

// A kinematic body's velocity comes from its moves: set while it moves, zero once it stands
// still (also when its pose is written again unchanged), and a dynamic crate it drives into is
// shoved along.
TEST_F(PhysicsTest, KinematicVelocityFollowsItsMovesAndShovesWhatItHits) {
    Load("physics_bodies");
    GameObject* pusher = w->CreateObject("Pusher");
    pusher->transform()->setPosition({-3, 0.5f, 0});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    pusher->AddComponent<BoxCollider>();
    GameObject* crate = Obj("Crate");
    crate->GetComponent<Rigidbody>()->setIsKinematic(false);
    crate->transform()->setPosition({0, 0.5f, 0});
    w.StepSeconds(0.5);

    for (int i = 0; i < 30; ++i) {  // 0.1 per step: 5 units per second
        pusher->transform()->setPosition({-3 + 0.1f * (i + 1), 0.5f, 0});
        w->Frame(0.02f);
        if (i > 2) {
            ASSERT_NEAR(rb->velocity().x, 5.0f, 0.01f) << i;
        }
    }
    EXPECT_GT(crate->transform()->position().x, 0.5f);  // pushed ahead of the pusher
    pusher->transform()->setPosition(pusher->transform()->position());
    w->Frame(0.02f);
    w->Frame(0.02f);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
}
