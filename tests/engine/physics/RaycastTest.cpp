#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PhysicsTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {
// One row of the ray table. The distance is compared only when a hit is expected, so rows for a
// miss leave it at 0.
struct RayCase {
    const char* label;
    Vec3 origin;
    LayerMask mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expect;  // collider's object name, or "" for a miss
    float distance;
};

// The unsigned 1 keeps a shift by 31 well defined; l must be from 0 to 31. Bit(9) is 512.
constexpr LayerMask Bit(int l) { return 1u << l; }
}  // namespace

TEST_F(PhysicsTest, RayHitsNearestColliderOnItsMaskAndNeverLayerTwo) {
    Load("physics_rays");
    // The two lanes differ only in height: the ray at y = 2 meets Mast and passes over Hull.
    const Vec3 lane(0, 0, 0), high(0, 2, 0);
    const RayCase cases[] = {
        {"default mask meets the trigger first", lane, Layers::kDefaultRaycast, QueryTriggers::Collide, Physics::kInfinity, "Zone", 3.5f},
        {"triggers ignored", lane, Layers::kDefaultRaycast, QueryTriggers::Ignore, Physics::kInfinity, "Wall", 5.5f},
        {"layer 2 in the mask is still skipped", lane, Layers::kAll, QueryTriggers::Ignore, Physics::kInfinity, "Wall", 5.5f},
        {"only layer 2", lane, Bit(2), QueryTriggers::Collide, Physics::kInfinity, "", 0},
        {"scaled box on layer 31, the sign bit of Bullet's masks", lane, Bit(31), QueryTriggers::Ignore, Physics::kInfinity, "Back", 13.0f},
        {"compound child on a rigidbody", lane, Bit(9), QueryTriggers::Collide, Physics::kInfinity, "Hull", 9.5f},
        {"scaled capsule child on its own layer", high, Bit(10), QueryTriggers::Collide, Physics::kInfinity, "Mast", 9.75f},
        {"child of another layer not hit", high, Bit(9), QueryTriggers::Collide, Physics::kInfinity, "", 0},
        {"too short", lane, Layers::kDefaultRaycast, QueryTriggers::Ignore, 5.0f, "", 0},
        {"nothing on layer 0 but the trigger", lane, Bit(0), QueryTriggers::Ignore, Physics::kInfinity, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        // The direction has length 2, yet the distances are in world units: the wall is reported
        // at 5.5, not 2.75.
        bool got = Physics::Raycast(c.origin, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
        if (std::string(c.expect).empty()) {
            EXPECT_FALSE(got) << (got ? hit.gameObject->name() : "");
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.gameObject->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 0.01f);
        // Both origins have z = 0 and the rays run along +z, so the hit's z equals its distance.
        EXPECT_NEAR(hit.point.z, c.distance, 0.01f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
    }
}

TEST_F(PhysicsTest, HitOnARigidbodyChildNamesTheBodyAsTransform) {
    Load("physics_rays");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(9)));
    GameObject* cart = Obj("Cart");
    EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
    // For a collider on a body's child, transform is the body's while gameObject stays the child.
    // Without a body, as for the wall below, transform is the collider object's own.
    EXPECT_EQ(hit.transform, cart->transform());
    EXPECT_EQ(hit.gameObject, Obj("Cart/Hull"));

    RaycastHit wall;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, wall, 100, Bit(8)));
    EXPECT_EQ(wall.rigidbody, nullptr);
    EXPECT_EQ(wall.transform, Obj("Wall")->transform());
}

TEST_F(PhysicsTest, RaycastAllListsEveryColliderNearestFirst) {
    Load("physics_rays");
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    // Surface distances are 3.5, 5.5, 9.5 and 13. The trigger is included by default, and Mast is
    // missing because it is above this lane.
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall", "Hull", "Back"}));
}

TEST_F(PhysicsTest, DestroyedObjectIsGoneFromTheNextRay) {
    Load("physics_rays");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(8)));
    Destroy(Obj("Wall"));
    // The destroyed object is looked for only after a step. The ray after it ignores triggers,
    // passes the wall's old place and meets Hull at 9.5.
    w.Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(8)));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Layers::kDefaultRaycast, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Hull");
}

TEST_F(PhysicsTest, DeactivatedOrDisabledColliderIsNotHitUntilBack) {
    Load("physics_rays");
    // Uses the default mask and trigger setting, so Zone counts as a hit; "-" stands for a miss.
    // No step runs between the switches and the rays below.
    auto firstHit = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.gameObject->name() : std::string("-");
    };
    GameObject* zone = Obj("Zone");
    zone->SetActive(false);
    EXPECT_EQ(firstHit(), "Wall");
    zone->SetActive(true);
    EXPECT_EQ(firstHit(), "Zone");

    GameObject* cart = Obj("Cart");
    cart->SetActive(false);  // the body and both children leave together
    Obj("Wall")->GetComponent<Collider>()->setEnabled(false);
    Obj("Zone")->GetComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(firstHit(), "Back");
    cart->SetActive(true);
    EXPECT_EQ(firstHit(), "Hull");
}

TEST_F(PhysicsTest, RaysFollowMovesAndLayerChanges) {
    Load("physics_rays");
    RaycastHit hit;
    // Moved to layer 2, as dead enemies are: rays pass through at once.
    Obj("Wall")->setLayer(2);
    // The mask holds every layer, so it is the rule for layer 2 that lets the ray through the
    // wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Layers::kAll, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Hull");

    // A static collider moved by its transform is found at its new place after the frame.
    Obj("Back")->transform()->setPosition({0, 0, 20});
    w.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(31), QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 19.0f, 0.01f);

    // A kinematic body moved with its children.
    Obj("Cart")->transform()->setPosition({0, 0, 30});
    // Pushes the moved transforms into physics without stepping. The mast's surface is 0.25 before
    // the cart's position, hence 29.75.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit, 100, Bit(10)));
    EXPECT_NEAR(hit.distance, 29.75f, 0.01f);

    // A resized collider.
    Obj("Back")->GetComponent<BoxCollider>()->setSize({1, 1, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(31), QueryTriggers::Ignore));
    // Size is in the object's own units: on this scaled box a depth of 4 puts the face 4 before
    // its position at z = 20, where an unscaled one would reach only 2.
    EXPECT_NEAR(hit.distance, 16.0f, 0.01f);
}

TEST_F(PhysicsTest, ServiceAddedAfterLoadPicksUpExistingColliders) {
    // The fixture's own world has no scene, so the hit can only come from this one. The scene is
    // loaded before the service is added, so the service has to find colliders that already exist.
    testing_support::TestWorld late;
    RegisterPhysicsTypes();
    ASSERT_TRUE(late->LoadSceneNow("physics_rays"));
    late->AddService(std::make_unique<PhysicsWorld>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Bit(8)));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
}

// Bodies moved by game code keep padded broadphase bounds and skip small updates; rays must
// still see exactly where the shape is after every small step.
TEST_F(PhysicsTest, RaysSeeAKinematicBodyExactlyWhereEachSmallStepLeftIt) {
    GameObject* box = w->CreateObject("Box");
    auto* rb = box->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    box->AddComponent<BoxCollider>();  // 1 x 1 x 1
    for (int i = 0; i <= 60; ++i) {
        float x = 0.04f * static_cast<float>(i);
        box->transform()->setPosition({x, 0, 0});
        w.Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x + 0.45f, 5, 0}, {0, -1, 0}, hit, 10)) << i;
        EXPECT_EQ(hit.gameObject, box);
        ASSERT_FALSE(Physics::Raycast({x - 0.55f, 5, 0}, {0, -1, 0}, 10)) << i;  // just behind it
        box->transform()->setLocalEulerAngles({3.0f * static_cast<float>(i), 0, 0});  // keeps its x extent
    }
}

// A long shot that passes a few millimetres beside a limb or a torso must miss it, and one that
// clips it must hit it on its surface. Bullet's default ray-versus-convex test reported hits up
// to centimetres outside such shapes, with the hit point well behind them.
TEST_F(PhysicsTest, LongRaysGrazingSmallShapesHitOnlyWhatTheyTouch) {
    const float radius = 0.08f, halfX = 0.22f, halfZ = 0.13f;
    GameObject* limb = w->CreateObject("Limb");  // a kinematic body part: a compound child
    limb->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->setRadius(radius);
    capsule->setHeight(0.82f);
    GameObject* crate = w->CreateObject("Crate");  // a static box: the slab test
    crate->AddComponent<BoxCollider>()->setSize({2 * halfX, 0.64f, 2 * halfZ});
    GameObject* torso = w->CreateObject("Torso");  // a box on a kinematic body: Bullet's cast
    torso->AddComponent<Rigidbody>()->setIsKinematic(true);
    torso->AddComponent<BoxCollider>()->setSize({2 * halfX, 0.64f, 2 * halfZ});
    GameObject* shapes[3] = {limb, crate, torso};

    const Vec3 eye(0, 8, 0);
    uint32_t seed = 12345;
    auto next = [&seed] {  // [0, 1), the same on every platform
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 600; ++i) {
        const bool box = i % 3 != 0, rounded = i % 3 == 2;
        GameObject* target = shapes[i % 3];
        for (GameObject* o : shapes)
            if (o != target) o->transform()->setPosition({0, -50, 0});
        float range = 20 + 70 * next(), bearing = 1.2f * next() - 0.6f, yaw = 6.2831853f * next();
        Vec3 centre(range * std::sin(bearing), 0.5f + next(), range * std::cos(bearing));
        target->transform()->SetPositionAndRotation(centre, glm::angleAxis(yaw, Vec3(0, 1, 0)));
        Physics::SyncTransforms();

        // Seen from above, the upright shape is a circle or a rectangle and the nearly level
        // ray a line: u is the signed distance across it. The ray stays inside the shape's
        // height over its depth, so the 2D answer is the 3D one.
        const glm::vec2 e(eye.x, eye.z), c(centre.x, centre.z);
        glm::vec2 side = glm::normalize(glm::vec2(c.y - e.y, e.x - c.x));
        glm::vec2 corners[4];
        Quat q = target->transform()->rotation();
        for (int k = 0; k < 4; ++k) {
            Vec3 p = q * Vec3((k & 1 ? 1 : -1) * halfX, 0, (k & 2 ? 1 : -1) * halfZ);
            corners[k] = c + glm::vec2(p.x, p.z);
        }
        float extent = radius;
        if (box) {
            extent = 0;
            for (glm::vec2 k : corners) extent = std::max(extent, glm::dot(k - c, side));
        }
        // Aim 3 mm outside the silhouette, or inside it: 3 mm for the capsule, 3 cm for the
        // boxes (on a body, Bullet rounds a box's vertical edges by up to its 4 cm margin).
        float inside = next() < 0.5f ? -0.003f : (rounded ? 0.03f : 0.003f);
        glm::vec2 aim = c + side * (extent - inside);
        Vec3 dir = glm::normalize(Vec3(aim.x, centre.y, aim.y) - eye);
        glm::vec2 d2 = glm::normalize(glm::vec2(dir.x, dir.z));
        auto u = [&](glm::vec2 p) { return d2.x * (p.y - e.y) - d2.y * (p.x - e.x); };
        float lo = u(c) - radius, hi = u(c) + radius;
        if (box) {
            lo = hi = u(corners[0]);
            for (glm::vec2 k : corners) lo = std::min(lo, u(k)), hi = std::max(hi, u(k));
        }
        const float depth = std::min(-lo, hi);  // > 0: the line crosses the shape
        SCOPED_TRACE(testing::Message() << target->name() << " case " << i << " at " << range
                                        << " m, line " << depth * 1000 << " mm inside");
        RaycastHit hit;
        bool got = Physics::Raycast(eye, dir, hit, 200);
        if (depth < -0.002f) {
            ++misses;
            EXPECT_FALSE(got) << "hit " << hit.distance << " m away";
            continue;
        }
        if (depth < (rounded ? 0.02f : 0.002f)) continue;
        ++hits;
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.gameObject, target);
        // On the surface: the capsule's radius off its axis, the box's side face (or its edge).
        if (box) {
            Vec3 local = glm::inverse(q) * (hit.point - centre);
            float out = std::max(std::abs(local.x) - halfX, std::abs(local.z) - halfZ);
            EXPECT_GT(out, rounded ? -0.041f : -0.001f);
            EXPECT_LT(out, 0.001f);
        } else {
            EXPECT_NEAR(glm::length(glm::vec2(hit.point.x, hit.point.z) - c), radius, 0.001f);
        }
    }
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 200);
}

// A shot fired from inside cover (or from inside the shooter's own box) leaves it unhit and
// finds what lies beyond, whether the box stands alone or rides on a body.
TEST_F(PhysicsTest, RayStartingInsideABoxFindsWhatLiesBeyond) {
    auto box = [&](const char* name, Vec3 at, bool onBody) {
        GameObject* o = w->CreateObject(name);
        o->transform()->setPosition(at);
        if (onBody) o->AddComponent<Rigidbody>()->setIsKinematic(true);
        o->AddComponent<BoxCollider>()->setSize({2, 2, 2});
        return o;
    };
    box("Cover", {0, 0, 0}, false);
    box("Wall", {0, 0, 10}, false);
    box("Truck", {0, 0, 20}, true);
    const struct {
        Vec3 from, dir;
        const char* expect;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Wall", 9.0f},       // out of the cover, into the wall
        {{0, 0.5f, 0.9f}, {0, 0, 1}, "Wall", 8.1f},  // near the cover's face
        {{0, 0, 20}, {0, 0, -1}, "Wall", 9.0f},     // out of the truck, back to the wall
        {{0, 0, 20}, {0, 0, 1}, "", 0},             // out of the truck into nothing
        {{0, 0, 5}, {0, 0, -1}, "Cover", 4.0f},     // from outside: the cover's face
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from z=" << c.from.z << " towards " << c.dir.z);
        RaycastHit hit;
        bool got = Physics::Raycast(c.from, c.dir, hit, 50);
        if (!*c.expect) {
            EXPECT_FALSE(got) << hit.gameObject->name();
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.gameObject->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -c.dir.z, 1e-3f);
        std::vector<RaycastHit> all = Physics::RaycastAll(c.from, c.dir, 50);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.front().gameObject->name(), c.expect);
    }
}
