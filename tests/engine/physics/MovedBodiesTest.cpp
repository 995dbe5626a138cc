// Bodies that are only moved through their transforms, the way a soldier's limbs ride on its root:
// the simulation follows each move (rays, velocities, bounds) whatever moved it, and bodies that
// come and go by the hundred leave nothing behind.
#include <cmath>
#include <vector>

#include "PhysicsTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

GameObject* KinematicBox(World& w, const char* name, Transform* parent, const Vec3& local) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform()->setLocalPosition(local);
    o->AddComponent<Rigidbody>()->setIsKinematic(true);
    o->AddComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    return o;
}

GameObject* HitDown(const Vec3& at) {
    RaycastHit hit;
    return Physics::Raycast(at + Vec3(0, 5, 0), {0, -1, 0}, hit, 10) ? hit.gameObject : nullptr;
}

}  // namespace

// A part moved by its parent (a turn of the root) is where the turn put it for the next ray, has
// the velocity of the move for the step after it, and none once the root stands still.
TEST_F(PhysicsTest, APartMovedByItsParentFollowsWithTheVelocityOfTheMove) {
    GameObject* root = w->CreateObject("Root");
    GameObject* arm = KinematicBox(w.world(), "Arm", root->transform(), {1, 1, 0});
    w->Frame(0.02f);
    ASSERT_EQ(HitDown({1, 0, 0}), arm);

    // A quarter turn about +y carries the arm from +x to -z.
    root->transform()->setLocalRotation(glm::angleAxis(math::kPi / 2, Vec3(0, 1, 0)));
    EXPECT_EQ(HitDown({0, 0, -1}), arm);  // a query sees the move before any step
    EXPECT_EQ(HitDown({1, 0, 0}), nullptr);
    w->Frame(0.02f);
    Rigidbody* rb = arm->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->angularVelocity().y, (math::kPi / 2) / 0.02f, 1e-2f);
    EXPECT_NEAR(rb->velocity().x, -1.0f / 0.02f, 1e-2f);
    EXPECT_NEAR(rb->velocity().z, -1.0f / 0.02f, 1e-2f);

    // A small turn the other way: the short way round, at its own rate.
    root->transform()->setLocalRotation(glm::angleAxis(math::kPi / 2 - 0.01f, Vec3(0, 1, 0)));
    w->Frame(0.02f);
    EXPECT_NEAR(rb->angularVelocity().y, -0.01f / 0.02f, 1e-3f);

    w->Frame(0.02f);  // stood still for a step
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
    EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f));
}

// A collider on a child object of a rigidbody moves against the body (an animated limb): rays
// find it at its new place though nothing else moved.
TEST_F(PhysicsTest, AChildColliderMovedAloneIsFoundWhereItWent) {
    GameObject* body = w->CreateObject("Body");
    body->AddComponent<Rigidbody>()->setIsKinematic(true);
    body->AddComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    GameObject* limb = w->CreateObject("Limb", body->transform());
    limb->transform()->setLocalPosition({2, 0, 0});
    limb->AddComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    w->Frame(0.02f);
    ASSERT_EQ(HitDown({2, 0, 0}), limb);
    for (int i = 1; i <= 5; ++i) {
        limb->transform()->setLocalPosition({2, 0, static_cast<float>(i)});
        w->Frame(0.02f);
        EXPECT_EQ(HitDown({2, 0, static_cast<float>(i)}), limb) << i;
        EXPECT_EQ(HitDown({2, 0, static_cast<float>(i - 1)}), nullptr) << i;
    }
}

// Bodies made and destroyed by the hundred, some moved in the same frame they go, in no particular
// order: the ones left are all found where they stand, and the world holds exactly them.
TEST_F(PhysicsTest, BodiesComingAndGoingLeaveTheRestIntact) {
    std::vector<GameObject*> parts;
    GameObject* root = w->CreateObject("Root");
    const size_t before = physics->bodyCount();
    for (int i = 0; i < 300; ++i)
        parts.push_back(KinematicBox(w.world(), "Part", root->transform(), {static_cast<float>(i % 30), 0, static_cast<float>(i / 30)}));
    w->Frame(0.02f);
    ASSERT_EQ(physics->bodyCount(), before + 300);
    std::vector<GameObject*> kept;
    for (size_t i = 0; i < parts.size(); ++i) {
        if ((i * 7) % 3 == 0) {
            parts[i]->transform()->setLocalPosition(parts[i]->transform()->localPosition() + Vec3(0, 0.05f, 0));
            w->Destroy(parts[i]);
        } else {
            kept.push_back(parts[i]);
        }
    }
    root->transform()->setLocalPosition({0, 0, 100});  // every part left moves
    w->Frame(0.02f);
    w->Frame(0.02f);
    EXPECT_EQ(physics->bodyCount(), before + kept.size());
    for (GameObject* p : kept) EXPECT_EQ(HitDown(p->transform()->position()), p) << p->transform()->position().x;
}
