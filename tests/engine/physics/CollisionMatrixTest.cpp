#include "PhysicsTestWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physicstest::ContactProbe;
using physicstest::PhysicsTest;

namespace {
using Calls = std::vector<std::string>;

struct ModeCase {
    ContactPairsMode mode;
    bool kinematicStatic, kinematicKinematic;
};
}  // namespace

class ContactPairs : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

// The kinematic ball is pushed into the static ground, into the kinematic post and through the
// static trigger: only the pairs the mode enables collide, the trigger always reports.
TEST_P(ContactPairs, KinematicBodiesPairAsTheModeSays) {
    Load("physics_matrix");
    physics->setContactPairsMode(GetParam().mode);
    auto* shell = Obj("Ball/Shell")->AddComponent<ContactProbe>();
    Transform* ball = Obj("Ball")->transform();
    Calls expected;
    ball->setPosition({0, 0.3f, 0});  // into the ground
    w.Step(3);
    if (GetParam().kinematicStatic) expected.push_back("collide:Ground");
    ball->setPosition({0, 3, 0});
    w.Step(3);
    ball->setPosition({5.3f, 1, 0});  // into the post
    w.Step(3);
    if (GetParam().kinematicKinematic) expected.push_back("collide:Post");
    ball->setPosition({-6, 1, 0});  // into the zone and out
    w.Step(3);
    ball->setPosition({-6, 5, 0});
    w.Step(3);
    expected.insert(expected.end(), {"enter:Zone", "exit:Zone"});
    EXPECT_EQ(shell->log, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, ContactPairs,
                         ::testing::Values(ModeCase{ContactPairsMode::DefaultContactPairs, false, false},
                                           ModeCase{ContactPairsMode::EnableKinematicStaticPairs, true, false},
                                           ModeCase{ContactPairsMode::EnableKinematicKinematicPairs, false, true},
                                           ModeCase{ContactPairsMode::EnableAllContactPairs, true, true}));

// The scene's settings keep layer 11 off the ground: a dynamic body on it falls through, one on
// layer 9 lands, and moving a body to layer 11 at run time drops it. Ray casts still see the
// ground from layer 11's point of view: queries ask with their own mask.
TEST_F(PhysicsTest, LayerMatrixFromSceneDataSeparatesBodiesButNotQueries) {
    Load("physics_matrix");
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 11));
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(11, 4));  // "Water", by name
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(8, 9));
    GameObject* ball = Obj("Ball");
    auto* shell = Obj("Ball/Shell")->AddComponent<ContactProbe>();
    ball->GetComponent<Rigidbody>()->setIsKinematic(false);
    w.StepSeconds(1.5);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.1f);  // resting on the ground
    EXPECT_EQ(shell->log, (Calls{"collide:Ground"}));

    Obj("Ball/Shell")->setLayer(11);
    w.StepSeconds(1.0);
    EXPECT_LT(ball->transform()->position().y, -1.0f);  // fell through
    EXPECT_EQ(shell->log, (Calls{"collide:Ground"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit, 10, Layers::Bit(8)));
    EXPECT_EQ(hit.gameObject, Obj("Ground"));
}

// Triggers obey the matrix; switching a pair off at run time ends a touch already going on.
TEST_F(PhysicsTest, IgnoredLayersKeepTriggersQuietAndSwitchingOffEndsATouch) {
    Load("physics_matrix");
    auto* zone = Obj("Zone")->AddComponent<ContactProbe>();
    Transform* ball = Obj("Ball")->transform();
    ball->setPosition({-6, 1, 0});
    w.Step(3);
    physics->IgnoreLayerCollision(9, 10);
    w.Step(3);
    ball->setPosition({-6, 5, 0});
    w.Step(3);
    ball->setPosition({-6, 1, 0});
    w.Step(3);
    EXPECT_EQ(zone->log, (Calls{"enter:Shell", "exit:Shell"}));

    // The settings' own matrix returns when the pair is allowed again; without the component
    // the defaults hold.
    physics->IgnoreLayerCollision(9, 10, false);
    w.Step(3);
    EXPECT_EQ(zone->log, (Calls{"enter:Shell", "exit:Shell", "enter:Shell"}));
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(8, 11));
    Obj("Settings")->SetActive(false);
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(8, 11));
}

TEST_F(PhysicsTest, BadLayerPairInSettingsIsALoadErrorNamingTheField) {
    engine::Log::ClearCaptured();
    EXPECT_FALSE(w->LoadSceneNow("physics_err_matrix"));
    std::string all;
    for (auto& l : engine::Log::Captured()) all += l.text + "\n";
    for (const char* needle : {"physics_err_matrix.json", "object 'A'", "PhysicsSettings.ignoreLayerCollisions", "unknown layer name 'Nowhere'"})
        EXPECT_NE(all.find(needle), std::string::npos) << needle << " in " << all;
}

// Colliders of equal size share one shape; a different size or kind gets its own.
TEST_F(PhysicsTest, EqualShapesAreSharedAcrossColliders) {
    Load("physics_matrix");
    size_t before = physics->shapeCount();
    for (int i = 0; i < 20; ++i) {
        GameObject* o = w->CreateObject("Crate");
        o->transform()->setPosition({float(i), 10, 10});
        o->AddComponent<BoxCollider>()->setSize({1, 2, 1});  // same as the post
    }
    GameObject* big = w->CreateObject("Big");
    big->transform()->setLocalScale({2, 2, 2});
    big->AddComponent<BoxCollider>()->setSize({1, 2, 1});
    EXPECT_EQ(physics->shapeCount(), before + 1);
    w->DestroyImmediate(big);
    EXPECT_EQ(physics->shapeCount(), before);
}
