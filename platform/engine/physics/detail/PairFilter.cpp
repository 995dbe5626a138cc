#include "engine/physics/detail/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/detail/Body.h"

namespace engine::detail {

bool PairAllowed(PairClass a, PairClass b, ContactPairsMode mode) {
    if (a > b) std::swap(a, b);  // a is the "less moving" one
    if (b == PairClass::Dynamic || b == PairClass::MovingTrigger) return true;
    if (b == PairClass::StaticTrigger) return false;  // with a static or another static trigger
    if (b == PairClass::Kinematic) {
        using M = ContactPairsMode;
        switch (a) {
            case PairClass::Kinematic: return mode == M::EnableKinematicKinematicPairs || mode == M::EnableAllContactPairs;
            case PairClass::Static: return mode == M::EnableKinematicStaticPairs || mode == M::EnableAllContactPairs;
            default: return true;  // a static trigger sees a kinematic body go through
        }
    }
    return false;  // static with static
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return !a || !b || PairAllowed(a->pairClass, b->pairClass, mode_);
}

}  // namespace engine::detail
