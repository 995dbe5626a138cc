#pragma once
// Decides which broadphase pairs reach the narrow phase: the layer matrix, carried in each
// proxy's group (its layers) and mask (the layers those make contacts with), then the body-kind
// rule of the contact pairs mode. Pairs it refuses cost nothing after the bounds test.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/CollisionMatrix.h"

namespace engine::detail {

enum class PairClass : uint8_t {
    Static,         // solid collider without a rigidbody
    StaticTrigger,  // trigger without a rigidbody
    MovingTrigger,  // trigger riding on a rigidbody
    Kinematic,      // kinematic rigidbody's solid colliders
    Dynamic,        // dynamic rigidbody's solid colliders
};

bool PairAllowed(PairClass a, PairClass b, ContactPairsMode mode);

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const ContactPairsMode& mode) : mode_(mode) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    const ContactPairsMode& mode_;
};

}  // namespace engine::detail
