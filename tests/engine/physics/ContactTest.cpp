/*
 * Moves a kinematic ball in and out of a trigger zone and a static block, then compares the calls
 * that probe components recorded with the expected list. The ball's collider sits on a child
 * object, so the tests also show which object receives a call and which one is named in it.
 * Positions are set directly, and the world must be stepped afterwards for contacts to be found.
 */
#include "PhysicsTestWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {
using Log = std::vector<std::string>;
}

TEST_F(PhysicsTest, TriggerEnterAndExitFireOnceEachOnBothSides) {
    Load("physics_contacts");
    auto* zone = Obj("Zone")->AddComponent<ContactProbe>();
    auto* ball = Obj("Ball")->AddComponent<ContactProbe>();   // the rigidbody's object
    auto* shell = Obj("Ball/Shell")->AddComponent<ContactProbe>();  // the collider's object
    Transform* t = Obj("Ball")->transform();
    for (int i = 0; i <= 120; ++i) {  // across the zone, -6 to +6 on x
        t->setPosition({-6 + 0.1f * i, 0, 0});
        w.Step();
    }
    EXPECT_EQ(zone->log, (Log{"enter:Shell", "exit:Shell"}));
    EXPECT_EQ(shell->log, (Log{"enter:Zone", "exit:Zone"}));
    // The rigidbody's object hears the same events as its collider's child, while the zone's log
    // names only the child, Shell.
    EXPECT_EQ(ball->log, (Log{"enter:Zone", "exit:Zone"}));
}

TEST_F(PhysicsTest, KinematicSphereMovedIntoStaticBoxFiresCollisionEnterOnce) {
    Load("physics_contacts");
    physics->setContactPairsMode(ContactPairsMode::EnableKinematicStaticPairs);  // off by default
    auto* block = Obj("Block")->AddComponent<ContactProbe>();
    auto* shell = Obj("Ball/Shell")->AddComponent<ContactProbe>();
    Transform* t = Obj("Ball")->transform();
    t->setPosition({0, 0, 7});
    w.Step(3);
    // The ball's radius is 0.5, so it touches once its centre passes z = 8.5: step 7 stops at 8.4,
    // step 8 reaches 8.6, and step 10 ends at 9. The later overlapping steps must add no calls.
    for (int i = 1; i <= 10; ++i) {  // into the block's face at z = 9, and stay there
        t->setPosition({0, 0, 7 + 0.2f * i});
        w.Step();
    }
    w.StepSeconds(0.5);
    EXPECT_EQ(block->log, (Log{"collide:Shell"}));
    EXPECT_EQ(shell->log, (Log{"collide:Block"}));

    // Out and back in: a new contact, a new call.
    t->setPosition({0, 0, 5});
    w.Step(3);
    t->setPosition({0, 0, 8.8f});
    w.Step(3);
    EXPECT_EQ(block->log, (Log{"collide:Shell", "collide:Shell"}));
}

TEST_F(PhysicsTest, CollisionReportsContactSeenFromEachSide) {
    Load("physics_contacts");
    struct Recorder : Component {
        Collision last;
        int calls = 0;
        void OnCollisionEnter(const Collision& c) override {
            last = c;
            ++calls;
        }
    };
    physics->setContactPairsMode(ContactPairsMode::EnableKinematicStaticPairs);
    auto* block = Obj("Block")->AddComponent<Recorder>();
    auto* shell = Obj("Ball/Shell")->AddComponent<Recorder>();
    Transform* t = Obj("Ball")->transform();
    t->setPosition({0, 0, 8});
    w.Step(3);
    t->setPosition({0, 0, 8.6f});  // 0.1 into the face at z = 9
    w.Step(3);
    ASSERT_EQ(block->calls, 1);
    ASSERT_EQ(shell->calls, 1);
    // The object is the one holding the other collider, while rigidbody and transform belong to
    // the body above it.
    EXPECT_EQ(block->last.gameObject, Obj("Ball/Shell"));
    EXPECT_EQ(block->last.rigidbody, Obj("Ball")->GetComponent<Rigidbody>());
    EXPECT_EQ(block->last.transform, Obj("Ball")->transform());
    ASSERT_GE(block->last.contactCount(), 1);
    const ContactPoint& onBlock = block->last.GetContact(0);
    EXPECT_NEAR(onBlock.normal.z, 1.0f, 1e-3f);   // from the ball towards the block
    EXPECT_NEAR(onBlock.point.z, 9.0f, 0.1f);
    EXPECT_LT(onBlock.separation, 0.0f);
    EXPECT_EQ(onBlock.thisCollider, Obj("Block")->GetComponent<Collider>());
    EXPECT_NEAR(shell->last.GetContact(0).normal.z, -1.0f, 1e-3f);
    // Each side gets the velocity with the opposite sign, just as the normals are mirrored.
    EXPECT_GT(shell->last.relativeVelocity.z, 0.0f);  // the ball was moving into the block
    EXPECT_LT(block->last.relativeVelocity.z, 0.0f);
}

TEST_F(PhysicsTest, ObjectSwitchedOffInsideATriggerLeavesSilentlyAndReentersOnReturn) {
    Load("physics_contacts");
    auto* zone = Obj("Zone")->AddComponent<ContactProbe>();
    GameObject* ball = Obj("Ball");
    ball->transform()->setPosition({0, 0, 0});
    w.Step(3);
    ball->SetActive(false);
    w.Step(3);
    // Steps have run since the switch-off, so an exit would be in the log by now. Returning at the
    // same place counts as a new enter.
    EXPECT_EQ(zone->log, (Log{"enter:Shell"}));
    ball->SetActive(true);
    w.Step(3);
    EXPECT_EQ(zone->log, (Log{"enter:Shell", "enter:Shell"}));
}
