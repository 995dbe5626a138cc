#pragma once
// Bullet's dynamics world, minus work for what game code did not move. Bullet visits every
// kinematic body in each step's loops (motion prediction, integration, activation, motion
// states, velocity derivation) and every object in the island pass, though only dynamic bodies
// do anything there. Here kinematic bodies stay out of the list of non-static bodies (the
// physics service derives the velocity of the few that moved, see SettleKinematics), the island
// pass sees only the dynamic bodies, and static and kinematic objects get no bounds pass (the
// sync gives those bounds when it moves them). A body leaves in constant time.
#include <cstring>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine::detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override {
        bool dynamic = !(body->isStaticObject() || body->isKinematicObject());
        int group = dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter);
        int mask = dynamic ? int(btBroadphaseProxy::AllFilter) : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        addRigidBody(body, group, mask);
    }

    void addRigidBody(btRigidBody* body, int group, int mask) override {
        body->setUserIndex3(-1);
        if (!body->getCollisionShape()) return;
        if (body->isStaticOrKinematicObject()) {
            if (body->isStaticObject()) body->setActivationState(ISLAND_SLEEPING);
            btCollisionWorld::addCollisionObject(body, group, mask);
            Unisland(body);
            return;
        }
        if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) body->setGravity(m_gravity);
        body->setUserIndex3(m_nonStaticRigidBodies.size());
        m_nonStaticRigidBodies.push_back(body);
        btCollisionWorld::addCollisionObject(body, group, mask);
    }

    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btCollisionWorld::addCollisionObject(o, group, mask);
        if (o->isStaticOrKinematicObject()) Unisland(o);
    }

    void removeRigidBody(btRigidBody* body) override {
        int i = body->getUserIndex3();
        if (i >= 0 && i < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[i] == body) {
            int last = m_nonStaticRigidBodies.size() - 1;
            m_nonStaticRigidBodies.swap(i, last);
            m_nonStaticRigidBodies[i]->setUserIndex3(i);
            m_nonStaticRigidBodies.pop_back();
        }
        body->setUserIndex3(-1);
        btCollisionWorld::removeCollisionObject(body);
    }

    void removeCollisionObject(btCollisionObject* o) override {
        if (btRigidBody* body = btRigidBody::upcast(o)) removeRigidBody(body);
        else btCollisionWorld::removeCollisionObject(o);
    }

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* o = m_nonStaticRigidBodies[i];
            if (o->isActive()) updateSingleAabb(o);
        }
    }

    // Kinematic bodies are not in the non-static list; the service settles them before the step.
    void saveKinematicState(btScalar) override {}

    void calculateSimulationIslands() override {
        OnlyDynamic scope(*this);
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }

    void solveConstraints(btContactSolverInfo& info) override {
        OnlyDynamic scope(*this);
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    // Static and kinematic objects never join an island; they keep the tags the island pass
    // would give them every step.
    static void Unisland(btCollisionObject* o) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
    }

    // While the island pass and the solver run, the world's object list holds only the dynamic
    // bodies: islands are numbered over them, and contacts with static and kinematic objects
    // reach the solver through the contact manifolds as before.
    struct OnlyDynamic {
        explicit OnlyDynamic(DynamicsWorld& w) : w(w) {
            w.dynamicObjects_.resize(0);
            for (int i = 0; i < w.m_nonStaticRigidBodies.size(); ++i) w.dynamicObjects_.push_back(w.m_nonStaticRigidBodies[i]);
            Swap(w.m_collisionObjects, w.dynamicObjects_);
        }
        ~OnlyDynamic() { Swap(w.m_collisionObjects, w.dynamicObjects_); }
        DynamicsWorld& w;
    };
    // Bullet's array has no whole-array swap; it holds a size, a capacity and a heap pointer,
    // nothing that points into itself, so its bytes can trade places.
    using ObjectArray = btAlignedObjectArray<btCollisionObject*>;
    static void Swap(ObjectArray& a, ObjectArray& b) {
        alignas(ObjectArray) unsigned char tmp[sizeof(ObjectArray)];
        std::memcpy(tmp, static_cast<void*>(&a), sizeof(ObjectArray));
        std::memcpy(static_cast<void*>(&a), static_cast<void*>(&b), sizeof(ObjectArray));
        std::memcpy(static_cast<void*>(&b), tmp, sizeof(ObjectArray));
    }
    ObjectArray dynamicObjects_;
};

}  // namespace engine::detail
