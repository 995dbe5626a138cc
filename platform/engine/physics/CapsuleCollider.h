#pragma once
// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z). `height` is the full length
// including both caps; a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);  // values outside 0-2 are refused with a logged error

    // Dimensions after scaling: cap radius and full length along the axis.
    float worldRadius() const;
    float worldHeight() const;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 localCenter() const override { return center_; }
    float Volume(const Vec3& scale) const override;
    void Scaled(const Vec3& scale, float& radius, float& height) const;

    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
