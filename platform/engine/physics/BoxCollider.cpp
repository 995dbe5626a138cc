/*
 * Keeps a box's centre and size and builds its Bullet shape, with setters calling ShapeChanged so
 * the simulation picks up new values.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

void BoxCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
    size_ = glm::abs(s);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // Bullet takes half extents; the lower limit keeps a box with a zero edge from becoming
    // perfectly flat.
    Vec3 half = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // A half extent of 0.5 gives 0.04, one of 0.1 gives 0.02.
    box->setMargin(std::min(0.04f, 0.2f * smallest));
    return box;
}

float BoxCollider::Volume(const Vec3& scale) const {
    Vec3 s = size_ * scale;
    return s.x * s.y * s.z;
}

}  // namespace engine
