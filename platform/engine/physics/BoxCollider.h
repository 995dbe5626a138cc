#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);
    // Full edge lengths before scaling; negative values are taken as positive.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 localCenter() const override { return center_; }
    float Volume(const Vec3& scale) const override;

    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace engine
