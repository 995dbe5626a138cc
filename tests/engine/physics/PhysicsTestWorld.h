/*
 * Lets a physics test load a scene, fetch objects by path, attach probes and step the world.
 * Component types are registered before any scene is loaded, and the world takes ownership of the
 * physics service.
 */
#pragma once
// A headless test world with the physics service and a probe that records contact calls.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

// Records "collide:Other", "enter:Other", "exit:Other".
class ContactProbe : public engine::Component {
public:
    // In call order, oldest first.
    std::vector<std::string> log;
    void OnCollisionEnter(const engine::Collision& c) override { log.push_back("collide:" + c.gameObject->name()); }
    void OnTriggerEnter(engine::Collider* c) override { log.push_back("enter:" + c->gameObject()->name()); }
    void OnTriggerExit(engine::Collider* c) override { log.push_back("exit:" + c->gameObject()->name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes();
        physics = w->AddService(std::make_unique<engine::PhysicsWorld>());
    }
    void Load(const std::string& scene) { ASSERT_TRUE(w->LoadSceneNow(scene)) << scene; }
    engine::GameObject* Obj(const std::string& path) {
        // A path such as "Ball/Shell" names a child through its parent. A missing object fails the
        // test but is still returned as null.
        engine::GameObject* o = w->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    testing_support::TestWorld w;
    // Not owned; valid as long as the world w lives.
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace physicstest
