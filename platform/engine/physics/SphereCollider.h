#pragma once
// A sphere; its radius is scaled by the largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    // Radius after scaling.
    float worldRadius() const;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 localCenter() const override { return center_; }
    float Volume(const Vec3& scale) const override;

    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
