#pragma once
// Queries for game code, made on the current world's physics service. Without the service
// they find nothing.
//
// Ray casts never hit layer 2 ("Ignore Raycast"), whatever the mask, nor colliders whose
// object is being destroyed. They report triggers unless told to ignore them. A ray that
// starts inside a collider does not hit that collider.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine::Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit along `direction` (need not be unit length) within `maxDistance`.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask mask = Layers::kDefaultRaycast, QueryTriggers triggers = QueryTriggers::Collide);
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
             LayerMask mask = Layers::kDefaultRaycast, QueryTriggers triggers = QueryTriggers::Collide);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                   LayerMask mask = Layers::kDefaultRaycast,
                                   QueryTriggers triggers = QueryTriggers::Collide);
// Colliders whose shape overlaps or touches the sphere; each once, in the order the colliders
// were created (scene order), whatever the broadphase holds. Layer 2 is included.
std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = Layers::kAll,
                                     QueryTriggers triggers = QueryTriggers::Collide);

Vec3 gravity();
void setGravity(const Vec3& g);
void SyncTransforms();

}  // namespace engine::Physics
