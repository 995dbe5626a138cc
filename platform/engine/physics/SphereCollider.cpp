/*
 * Builds the Bullet sphere for a collider and computes its scaled radius and volume. The centre is
 * not part of the shape; it is handed out separately through localCenter().
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Transform.h"

namespace engine {
namespace {
// Mirrored scales count by size: (-2, 1, 0.5) gives 2.
float MaxAxis(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

void SphereCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = std::abs(r);
    ShapeChanged();
}

float SphereCollider::worldRadius() const {
    return radius_ * (gameObject() ? MaxAxis(transform()->lossyScale()) : 1.0f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    // The floor keeps a zero radius or scale from making a degenerate shape.
    return std::make_unique<btSphereShape>(std::max(radius_ * MaxAxis(scale), 1e-4f));
}

float SphereCollider::Volume(const Vec3& scale) const {
    float r = radius_ * MaxAxis(scale);
    return 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace engine
