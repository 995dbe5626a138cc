/*
 * Keeps a capsule's dimensions and derives its Bullet shape, world size and volume from them.
 * Scaled is the single place where scale is applied, so physics, mass weighting and the navigation
 * bake agree on the size. Setters store the value and call ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::setCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::abs(r);
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = std::abs(h);
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // direction_ indexes vector components in Scaled, so it must stay within 0 to 2; a refused
    // value leaves the old axis in place.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider direction must be 0, 1 or 2, not " + std::to_string(axis) +
                   (gameObject() ? " on '" + gameObject()->Path() + "'" : std::string()));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Scaled(const Vec3& scale, float& radius, float& height) const {
    Vec3 s = glm::abs(scale);
    float along = s[direction_];
    // The cross-section stays round, so the larger of the two sideways scales wins.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = std::max(radius_ * across, 1e-4f);
    // Radius 0.5 and height 2 along Y at scale (3, 1, 1) give radius 1.5 and height 3, which is a
    // sphere.
    height = std::max(height_ * along, 2 * radius);
}

float CapsuleCollider::worldRadius() const {
    float r, h;
    Scaled(gameObject() ? transform()->lossyScale() : Vec3(1.0f), r, h);
    return r;
}

float CapsuleCollider::worldHeight() const {
    float r, h;
    Scaled(gameObject() ? transform()->lossyScale() : Vec3(1.0f), r, h);
    return h;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    // Never negative beyond rounding, since Scaled keeps the height at two radii or more.
    float cylinder = h - 2 * r;  // Bullet's height is the distance between the cap centres
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::Volume(const Vec3& scale) const {
    float r, h;
    Scaled(scale, r, h);
    // Cylinder plus two half spheres: radius 0.5 and height 2 give about 0.785 + 0.524 = 1.309.
    return math::kPi * r * r * (h - 2 * r) + 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace engine
