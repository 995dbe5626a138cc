#pragma once
// Bullet's dynamics world without its per-step bounds pass over static and kinematic objects:
// the sync gives those their bounds when it moves them, so only bodies the solver moves need
// new ones.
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
};

}  // namespace engine::detail
