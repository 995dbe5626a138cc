/*
 * Checks Transform poses and the ranges of Random, each test in a world of its own. Fixed cases
 * pin down the axis convention and a parent and child pose worked out by hand. The cache tests
 * edit a hierarchy and compare its world values with a reference composed from the local values up
 * the parent chain, so a value that an edit failed to refresh shows as a mismatch. Version
 * counters are checked for how far up and down a change reaches.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
    Vec3 up;
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, AxesAndRoundTrip) {
    testing_support::TestWorld w;
    Transform* t = w->CreateObject("t")->transform();
    t->setEulerAngles(GetParam().euler);
    ExpectNear(t->forward(), GetParam().forward);
    ExpectNear(t->up(), GetParam().up);
    // The round trip compares rotations, not angles: at pitch 90, yaw and roll turn about the same
    // axis, so different angles can describe one rotation.
    Quat back = math::Euler(t->eulerAngles());
    EXPECT_LT(math::Angle(back, t->rotation()), 0.01f);
}

// At pitch 30, forward is (0, -sin 30, cos 30) = (0, -0.5, 0.866) and up is (0, cos 30, sin 30) =
// (0, 0.866, 0.5).
INSTANTIATE_TEST_SUITE_P(Cases, EulerConvention,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                           EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw turns right
                                           EulerCase{{30, 0, 0}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}},  // pitch looks down
                                           EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
                                           EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}));  // straight down

TEST(TransformHierarchy, WorldPoseThroughParentsAndLookAt) {
    testing_support::TestWorld w;
    GameObject* parent = w->CreateObject("p");
    parent->transform()->setPosition({0, 10, 0});
    parent->transform()->setEulerAngles({0, 180, 0});
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = w->CreateObject("c", parent->transform());
    child->transform()->setLocalPosition({0, 0, 1});
    // Scale, then turn, then move: local (0, 0, 1) doubles to (0, 0, 2), the half turn makes it
    // (0, 0, -2), and the parent's position adds 10 to y.
    ExpectNear(child->transform()->position(), {0, 10, -2});
    ExpectNear(child->transform()->forward(), {0, 0, -1});
    ExpectNear(parent->transform()->InverseTransformPoint({0, 10, -2}), {0, 0, 1});
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());

    child->transform()->LookAt(Vec3(5, 10, -2));
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // With no second argument the world pose is kept, so the parent's scale of 2 has to move into
    // the child's local scale.
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {0, 10, -2});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
}

TEST(RandomRanges, FloatsIncludeBothEndsIntegersExcludeTheTop) {
    testing_support::TestWorld w;
    Random::InitState(7);
    for (int i = 0; i < 200000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        float u = Random::value();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    float a = Random::value();
    Random::InitState(42);
    EXPECT_EQ(a, Random::value());  // seeded runs repeat
}

namespace {
// The world matrix composed from the locals up the chain, without the transform's cache.
Mat4 ReferenceMatrix(const Transform* t) {
    // Each pass puts the ancestor's translate * rotate * scale on the left, so the root's matrix
    // acts last on a point.
    Mat4 m(1.0f);
    for (; t; t = t->parent())
        m = glm::translate(Mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
            glm::scale(Mat4(1.0f), t->localScale()) * m;
    return m;
}

// A per-component product that ignores rotation. A rotated child of an unevenly scaled parent gets
// a skewed matrix, from which this product could not be read back.
Vec3 ReferenceScale(const Transform* t) {
    Vec3 s(1.0f);
    for (; t; t = t->parent()) s *= t->localScale();
    return s;
}

void ExpectMatchesReference(const Transform* t, const std::string& what) {
    SCOPED_TRACE(what + " on " + t->gameObject()->name());
    Mat4 ref = ReferenceMatrix(t);
    ExpectNear(t->position(), Vec3(ref[3]), 1e-3f);
    ExpectNear(t->lossyScale(), ReferenceScale(t), 1e-4f);
    ExpectNear(t->TransformPoint({1, -2, 3}), Vec3(ref * Vec4(1, -2, 3, 1)), 1e-3f);
    Quat r(1, 0, 0, 0);
    // Composed from the quaternions alone, since skew would spoil a rotation extracted from the
    // matrix.
    for (const Transform* p = t; p; p = p->parent()) r = p->localRotation() * r;
    // The sign of the dot product is dropped because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(t->rotation(), glm::normalize(r))), 1.0f - 1e-5f);
}
}  // namespace

// Random edits of a small hierarchy, with world values read between them so that caches are
// clean when the next edit lands: every read must match the pose composed from scratch.
TEST(TransformCache, WorldValuesFollowEveryEditOfTheChain) {
    testing_support::TestWorld w;
    Random::InitState(11);
    std::vector<Transform*> nodes;
    for (int i = 0; i < 12; ++i) {
        // The parent comes from the nodes made so far: node 3 can hang under 0, 1 or 2. The start
        // therefore has one root and no cycle.
        Transform* parent = i == 0 ? nullptr : nodes[static_cast<size_t>(Random::Range(0, i))];
        std::string name = "n";
        name += std::to_string(i);
        nodes.push_back(w->CreateObject(name, parent)->transform());
        nodes.back()->setLocalPosition({Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0});
    }
    auto pick = [&] { return nodes[static_cast<size_t>(Random::Range(0, static_cast<int>(nodes.size())))]; };
    auto readAll = [&] {
        for (Transform* t : nodes) (void)t->position();
    };
    for (int step = 0; step < 400; ++step) {
        readAll();
        Transform* t = pick();
        std::string what;
        // The integer top is excluded: 0 to 5 pick a case and 6 falls to the default.
        switch (Random::Range(0, 7)) {
            case 0:
                t->setLocalPosition({Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f)});
                what = "local position";
                break;
            case 1:
                t->setLocalEulerAngles({Random::Range(-90.0f, 90.0f), Random::Range(0.0f, 360.0f), Random::Range(-30.0f, 30.0f)});
                what = "local rotation";
                break;
            case 2:
                t->setLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f)});
                what = "local scale";
                break;
            case 3:
                t->setPosition({Random::Range(-5.0f, 5.0f), 1, Random::Range(-5.0f, 5.0f)});
                what = "world position";
                break;
            case 4: {
                Transform* p = pick();
                bool stays = Random::Range(0, 2) == 0;
                Vec3 before = t->position();
                // Asked before the move, since SetParent can change the answer. If the new parent
                // lies below t, only the position check is skipped; the comparison after the
                // switch still runs.
                bool cycle = p->IsChildOf(t);
                t->SetParent(p == t ? nullptr : p, stays);
                if (stays && !cycle) ExpectNear(t->position(), before, 2e-3f);
                what = stays ? "re-parenting keeping the pose" : "re-parenting keeping the locals";
                break;
            }
            case 5:
                t->SetParent(nullptr, Random::Range(0, 2) == 0);
                what = "un-parenting";
                break;
            default:
                t->Rotate(Vec3(0, 1, 0), 15.0f, Space::World);
                what = "world rotation";
                break;
        }
        // All nodes are compared, not just the edited one, because an edit also moves whatever
        // hangs below it.
        for (Transform* n : nodes) ExpectMatchesReference(n, what);
        // Stopping at the first bad step keeps the report on the edit after which the mismatch
        // appeared.
        if (HasFailure()) break;
    }
}

TEST(TransformCache, AChangeBumpsTheVersionOfTheWholeSubtreeOnly) {
    testing_support::TestWorld w;
    Transform* root = w->CreateObject("root")->transform();
    Transform* arm = w->CreateObject("arm", root)->transform();
    Transform* hand = w->CreateObject("hand", arm)->transform();
    Transform* other = w->CreateObject("other")->transform();
    (void)hand->position();
    uint64_t r = root->version(), a = arm->version(), h = hand->version(), o = other->version();

    arm->setLocalScale({2, 2, 2});
    EXPECT_EQ(root->version(), r);
    EXPECT_NE(arm->version(), a);
    EXPECT_NE(hand->version(), h);
    EXPECT_EQ(other->version(), o);

    // Moving under a new parent, even keeping the world pose, is a change below it.
    h = hand->version();
    hand->SetParent(other, false);
    EXPECT_NE(hand->version(), h);
    other->setPosition({0, 5, 0});
    ExpectNear(hand->position(), {0, 5, 0});
    ExpectNear(hand->lossyScale(), {1, 1, 1});  // the scaled arm is no longer above it
    h = hand->version();
    // Hand no longer hangs under arm, so this move must leave its version alone.
    arm->setPosition({9, 9, 9});
    EXPECT_EQ(hand->version(), h);
}
