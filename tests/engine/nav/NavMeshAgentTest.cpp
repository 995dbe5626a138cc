/*
 * Drives NavMeshAgent and the navigation mesh through whole scenes: a scene is loaded, a
 * destination set, and the world stepped while the test watches where the agent goes. The fixture
 * gives each test a new world with physics and navigation services, and most checks measure
 * distance on the ground plane. Other tests query the mesh directly, before and after more
 * geometry is added, or rebuild it by hand to see which colliders the bake leaves out.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
// Height is ignored, so a small gap between the agent and the ground does not count as distance
// from a target.
float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }

class NavTest : public ::testing::Test {
protected:
    // Types are registered before a test loads a scene that uses them. The world takes ownership
    // of both services; nav is only a borrowed pointer into it.
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        w->AddService(std::make_unique<PhysicsWorld>());
        nav = w->AddService(std::make_unique<NavMeshService>());
    }
    // Returns null if the scene has no Walker or it carries no agent, so callers assert on the
    // result. The load is checked with EXPECT because ASSERT needs a function returning void.
    NavMeshAgent* LoadWalker() {
        EXPECT_TRUE(w->LoadSceneNow("nav_wall"));
        GameObject* walker = w->Find("Walker");
        return walker ? walker->GetComponent<NavMeshAgent>() : nullptr;
    }
    // Steps until the agent has no path left; false if it takes longer than `seconds`.
    bool WalkUntilArrived(NavMeshAgent* agent, double seconds) {
        // Time is counted as 1/60 s per step, so a limit of 12 seconds allows about 720 steps.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            w.Step();
            if (!agent->hasPath()) return true;
        }
        return false;
    }

    testing_support::TestWorld w;
    NavMeshService* nav = nullptr;
};
}  // namespace

TEST_F(NavTest, AgentReachesAPointBehindTheWallByGoingRoundIt) {
    NavMeshAgent* agent = LoadWalker();
    ASSERT_NE(agent, nullptr);
    Transform* t = agent->transform();
    const Vec3 target(0, 0, 8);
    ASSERT_TRUE(agent->SetDestination(target));
    // Placed where it stands: its own collider is not baked as an obstacle.
    EXPECT_LT(Flat(t->position(), {0, 0, -8}), 1e-3f);
    // Each leg to the wall's end is sqrt(10.5² + 8²) = 13.2, so the way round is about 26.4, or
    // 25.9 after the slack; the straight line would be only 16.
    EXPECT_GT(agent->remainingDistance(), 2 * std::sqrt(10.5f * 10.5f + 8 * 8) - 0.5f);  // round the wall's end
    bool facedTravel = false;
    for (double time = 0; time < 12 && agent->hasPath(); time += 1.0 / 60) {
        w.Step();
        Vec3 p = t->position();
        // Never through the wall (x < 10, |z| < 0.5 plus the agent's radius).
        if (std::abs(p.z) < 0.9f) {
            ASSERT_GT(p.x, 10.0f) << "at z " << p.z;
        }
        Vec3 v = agent->velocity();
        // One step at speed above 3 and facing within about 18 degrees of travel is enough, as
        // facing may lag while turning. The speed test comes first, so a zero velocity is never
        // normalized.
        if (glm::length(v) > 3 && glm::dot(t->forward(), glm::normalize(v)) > 0.95f) facedTravel = true;
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(t->position(), target), 0.05f);
    EXPECT_NEAR(t->position().y, 0.0f, 0.1f);
    EXPECT_TRUE(facedTravel);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
    NavMeshAgent* agent = LoadWalker();
    ASSERT_NE(agent, nullptr);
    // On top of the block: its roof is walkable but cannot be reached from the ground.
    ASSERT_TRUE(agent->SetDestination({-10, 3, 10}));
    // The agent reports the point it will really walk to, on the ground, not the requested one at
    // height 3.
    EXPECT_NEAR(agent->destination().y, 0.0f, 0.1f);
    ASSERT_TRUE(WalkUntilArrived(agent, 15));
    Vec3 p = agent->transform()->position();
    EXPECT_NEAR(p.y, 0.0f, 0.1f);
    EXPECT_LT(Flat(p, {-10, 0, 10}), 2.0f + 0.5f + 0.6f);  // beside the block, kept off it by the radius
    EXPECT_GT(Flat(p, {-10, 0, 10}), 2.0f);
}

TEST_F(NavTest, StoppedOrSlowedAgentHoldsItsPlace) {
    NavMeshAgent* agent = LoadWalker();
    ASSERT_NE(agent, nullptr);
    Transform* t = agent->transform();
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    w.Step(30);
    agent->Stop();
    Vec3 held = t->position();
    w.Step(30);
    EXPECT_LT(glm::distance(t->position(), held), 1e-4f);
    // Stop only pauses: the path is still there for Resume to continue.
    EXPECT_TRUE(agent->hasPath());
    agent->Resume();
    agent->speed = 0;  // the soldiers' way of resting
    w.Step(30);
    EXPECT_LT(glm::distance(t->position(), held), 1e-4f);
    agent->speed = 6;
    ASSERT_TRUE(WalkUntilArrived(agent, 12));
    EXPECT_LT(Flat(t->position(), {0, 0, 8}), 0.05f);

    // A disabled agent does not move and forgets its path.
    agent->SetDestination({15, 0, -15});
    agent->setEnabled(false);
    held = t->position();
    w.Step(30);
    // Compared exactly, with no tolerance: a disabled agent must not drift at all.
    EXPECT_EQ(t->position(), held);
    agent->setEnabled(true);
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavTest, AdditiveSceneRebuildsTheMesh) {
    ASSERT_TRUE(w->LoadSceneNow("nav_wall"));
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, corners));
    EXPECT_LT(Flat(corners.back(), {0, 0, 8}), 0.05f);
    uint64_t before = nav->version();
    ASSERT_TRUE(w->LoadSceneNow("nav_plug", LoadSceneMode::Additive));
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, corners));
    // The version is read after the path query, so the check holds whether the rebuild happens on
    // loading or on the first query.
    EXPECT_GT(nav->version(), before);
    EXPECT_LT(corners.back().z, 0.0f);  // the gap is closed: the walk ends on this side
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, -5}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    // The earlier sample lay 0.5 above the ground, within the range of 1; this one is 10 above it
    // and finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({5, 10, -5}, hit, 1.0f));
}

TEST_F(NavTest, AgentWithoutAMeshLogsOnceAndStaysPut) {
    GameObject* obj = w->CreateObject("Lonely");
    obj->transform()->setPosition({1, 2, 3});
    auto* agent = obj->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({5, 2, 3}));
    w.Step(10);
    EXPECT_EQ(obj->transform()->position(), Vec3(1, 2, 3));
    int lines = 0;
    for (const auto& l : Log::Captured()) lines += l.text.find("NavMeshAgent on 'Lonely'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Geometry the loader's bounds cannot see (a parent's scale times a child's size) reaching
// billions of metres would overflow the bake's grid: such a collider is left out, named, and the
// rest of the level still bakes.
TEST_F(NavTest, AColliderPastTheWorldBoundIsLeftOutAndNamed) {
    ASSERT_TRUE(w->LoadSceneNow("nav_wall"));
    // Three ways to get too far: a scaled size (10000 * 4e5 = 4e9 m), a plain position (2^32 m),
    // and a parent's scale of 1e9 on a default capsule.
    struct Case {
        const char* name;
        Vec3 parentScale, size, position;
        const char* type;
    } cases[] = {
        {"Cliff", {10000, 10000, 10000}, {4e5f, 3, 9}, {0, 0, 0}, "BoxCollider"},
        {"Boulder", {1, 1, 1}, {1, 1, 1}, {4294967296.0f, 0, 0}, "SphereCollider"},
        {"Pillar", {1, 1e9f, 1}, {1, 1, 1}, {0, 0, 0}, "CapsuleCollider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = w->CreateObject(std::string("Far") + c.name);
        parent->transform()->setLocalScale(c.parentScale);
        GameObject* obj = w->CreateObject(c.name);
        // The locals are kept on purpose. Keeping the world pose would put the inverse of the
        // parent's scale into the child and cancel the huge extent.
        obj->transform()->SetParent(parent->transform(), false);
        obj->transform()->setLocalPosition(c.position);
        if (std::string(c.type) == "BoxCollider") obj->AddComponent<BoxCollider>()->setSize(c.size);
        else if (std::string(c.type) == "SphereCollider") obj->AddComponent<SphereCollider>();
        else obj->AddComponent<CapsuleCollider>();
        Log::ClearCaptured();
        nav->Build(w.world());
        EXPECT_TRUE(nav->hasMesh()) << "the ground still bakes";
        // Exactly one entry means the level's own colliders were all accepted; it also guards the
        // index below.
        ASSERT_EQ(nav->leftOut().size(), 1u);
        const std::string& why = nav->leftOut()[0];
        for (const std::string& needle : {std::string("object 'Far") + c.name + "/" + c.name + "'",
                                          std::string("field '") + c.type + "'", std::string("world bound of 10000")})
            EXPECT_NE(why.find(needle), std::string::npos) << needle << " in " << why;
        EXPECT_TRUE(Log::CapturedContains("navigation mesh: object 'Far"));
        // Removed before the next case, whose build again expects a single entry.
        w->DestroyImmediate(parent);
    }
    nav->Build(w.world());
    EXPECT_TRUE(nav->leftOut().empty());
}
