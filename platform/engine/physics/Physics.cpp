/*
 * Forwards game code's physics calls to the service of the current world. Each function asks
 * Current for it afresh, so nothing is cached when the world changes. Without a world or service,
 * queries come back empty and setters do nothing.
 */
#include "engine/physics/Physics.h"

namespace engine::Physics {
namespace {
PhysicsWorld* Current() {
    if (!World::HasCurrent()) return nullptr;
    World& w = World::current();
    PhysicsWorld* pw = PhysicsWorld::Of(w);
    // Binding on each call lets a query work even before any collider has been enabled.
    if (pw) pw->Bind(w);
    return pw;
}
}  // namespace

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggers triggers) {
    PhysicsWorld* pw = Current();
    // On a missing service hit is left untouched, so callers should read it only after true.
    return pw && pw->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                   QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* pw = Current()) pw->RaycastAll(origin, direction, maxDistance, mask, triggers, out);
    return out;
}

std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* pw = Current()) pw->OverlapSphere(centre, radius, mask, triggers, out);
    return out;
}

Vec3 gravity() {
    PhysicsWorld* pw = Current();
    // Falls back to standard gravity along -Y, so callers get a usable value without a service.
    return pw ? pw->gravity() : Vec3(0, -9.81f, 0);
}

void setGravity(const Vec3& g) {
    // Without a service the value is dropped, not stored for later.
    if (PhysicsWorld* pw = Current()) pw->setGravity(g);
}

void SyncTransforms() {
    if (PhysicsWorld* pw = Current()) pw->SyncTransforms();
}

}  // namespace engine::Physics
