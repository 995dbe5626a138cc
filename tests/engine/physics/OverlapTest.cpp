/*
 * Checks sphere overlap queries, first against a loaded scene and then against a small grid of
 * spheres built in code. The scene tests compare sorted names, so they judge which colliders come
 * back and not their order, while the last test compares the returned pointers as they are.
 * Disabled objects are queried with no step in between, so that change has to show at once; the
 * last test steps the world before each query.
 */
#include <algorithm>

#include "PhysicsTestWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {
// Sorting means expected lists must be alphabetical. A collider returned twice stays in twice, so
// a duplicate fails the comparison.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->gameObject()->name());
    std::sort(n.begin(), n.end());
    return n;
}
}  // namespace

// Each shape's name gives the distance from the origin to its surface.
TEST_F(PhysicsTest, OverlapFindsExactlyTheCollidersWithinItsRadius) {
    Load("physics_overlap");
    struct Case {
        float radius;
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<std::string> expect;
    };
    const LayerMask noTwo = Layers::kAll & ~Layers::Bit(2);
    // The two rows at 2.0 differ only in mask and trigger setting, so the names missing from the
    // second were filtered out, not out of reach.
    const Case cases[] = {
        {0.9f, Layers::kAll, QueryTriggers::Collide, {}},
        {1.49f, Layers::kAll, QueryTriggers::Collide, {"Ignored1.0", "Trigger1.0"}},  // near is not touching
        {1.51f, Layers::kAll, QueryTriggers::Collide, {"Ignored1.0", "Sphere1.5", "Trigger1.0"}},
        {1.89f, Layers::kAll, QueryTriggers::Collide, {"Ignored1.0", "Near1.8", "Sphere1.5", "Trigger1.0"}},
        {2.09f, Layers::kAll, QueryTriggers::Collide, {"Box1.9", "Ignored1.0", "Near1.8", "Sphere1.5", "Trigger1.0"}},
        {2.0f, Layers::kAll, QueryTriggers::Collide, {"Box1.9", "Ignored1.0", "Near1.8", "Sphere1.5", "Trigger1.0"}},
        {2.0f, noTwo, QueryTriggers::Ignore, {"Box1.9", "Near1.8", "Sphere1.5"}},
        {2.2f, Layers::kAll, QueryTriggers::Collide,
         {"Box1.9", "Capsule2.1", "Ignored1.0", "Near1.8", "Sphere1.5", "Trigger1.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, c.radius, c.mask, c.triggers)), c.expect);
    }
}

TEST_F(PhysicsTest, OverlapReportsEachColliderOnceAndSkipsInactiveOnes) {
    Load("physics_overlap");
    auto all = Physics::OverlapSphere({0, 0, 0}, 10);
    EXPECT_EQ(all.size(), 7u);
    // Seven drop to four: Sphere1.5 is one of the three lost, so two colliders, Near1.8 among
    // them, leave with Body.
    Obj("Body")->SetActive(false);
    Obj("Sphere1.5")->GetComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10)),
              (std::vector<std::string>{"Box1.9", "Capsule2.1", "Ignored1.0", "Trigger1.0"}));
}

// Overlaps list colliders in creation order, however the broadphase has sorted them as bodies
// moved, rested or changed layer.
TEST_F(PhysicsTest, OverlapOrderIsCreationOrderWhateverMoved) {
    std::vector<Collider*> made;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = w->CreateObject(std::to_string(i));
        // Two rows of three: i = 4 lands at x = 0, z = 1. The query below, radius 5 around z =
        // 0.5, holds them all.
        o->transform()->setPosition({static_cast<float>(i % 3) - 1.0f, 0, static_cast<float>(i / 3)});
        if (i % 2) o->AddComponent<Rigidbody>()->setIsKinematic(true);
        made.push_back(o->AddComponent<SphereCollider>());
    }
    for (int frame = 0; frame < 12; ++frame) {
        if (frame < 6) made[static_cast<size_t>(frame)]->transform()->Translate({0, 0.01f, 0});  // one moves, the rest rest
        if (frame == 8) made[2]->gameObject()->setLayer(4);
        w.Step();
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0.5f}, 5), made) << frame;
    }
}
