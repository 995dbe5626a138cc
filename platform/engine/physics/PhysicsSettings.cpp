/*
 * Builds a collision matrix from the component's layer pairs and pairs mode, lends it to the
 * physics service on enable and withdraws it on disable, naming itself as owner.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

CollisionMatrix PhysicsSettings::matrix() const {
    CollisionMatrix m;
    for (auto [a, b] : ignoreLayerCollisions) m.Ignore(a, b);
    m.contactPairsMode = contactPairsMode;
    return m;
}

void PhysicsSettings::OnEnable() {
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) pw->setCollisionMatrix(matrix(), this);
}

void PhysicsSettings::OnDisable() {
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) pw->ReleaseCollisionMatrix(this);
}

}  // namespace engine
