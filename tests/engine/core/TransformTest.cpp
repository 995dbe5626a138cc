/*
 * Pins down the engine's rotation convention, the way poses combine through parents, and the
 * bounds of random numbers. Euler cases give the forward and up axes expected for each set of
 * angles in degrees, so a change of axis order or sign shows up at once. The hierarchy test then
 * builds on that convention with worked positions.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Compares each component by itself, so a failure shows which axis is off.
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
    // Compares rotations and not angles, since different Euler angles can describe the same
    // rotation, as when looking straight down.
    Quat back = math::Euler(t->eulerAngles());
    EXPECT_LT(math::Angle(back, t->rotation()), 0.01f);
}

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
    // Scale 2 turns the local z of 1 into 2, the half turn makes it -2, and the parent's position
    // adds 10 to y.
    ExpectNear(child->transform()->position(), {0, 10, -2});
    ExpectNear(child->transform()->forward(), {0, 0, -1});
    ExpectNear(parent->transform()->InverseTransformPoint({0, 10, -2}), {0, 0, 1});
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());

    // The target lies 5 units along +X from the child, so the world forward becomes +X even though
    // the parent is turned.
    child->transform()->LookAt(Vec3(5, 10, -2));
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    child->transform()->SetParent(nullptr);
    ExpectNear(child->transform()->position(), {0, 10, -2});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // Detaching moves the parent's scale into the child's own, so its size in the world stays the
    // same.
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
}

TEST(RandomRanges, FloatsIncludeBothEndsIntegersExcludeTheTop) {
    testing_support::TestWorld w;
    Random::InitState(7);
    // Many draws make it likely that values near the ends of the ranges turn up.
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
    // Equal ends leave no integer below the top; the result is then the lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    float a = Random::value();
    Random::InitState(42);
    EXPECT_EQ(a, Random::value());  // seeded runs repeat
}
