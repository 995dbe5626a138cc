#pragma once
// Bullet's dynamics world, minus work for what game code did not move: no per-step bounds pass
// over static and kinematic objects (the sync gives those bounds when it moves them), and no
// velocity derivation for kinematic bodies that stand still (their velocity is zero).
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (o->isActive() && !o->isStaticOrKinematicObject()) updateSingleAabb(o);
        }
    }

    void saveKinematicState(btScalar timeStep) override {
        static const btVector3 kZero(0, 0, 0);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
            if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
                body->setLinearVelocity(kZero);
                body->setAngularVelocity(kZero);
                body->setInterpolationLinearVelocity(kZero);
                body->setInterpolationAngularVelocity(kZero);
            } else {
                body->saveKinematicState(timeStep);
            }
        }
    }
};

}  // namespace engine::detail
