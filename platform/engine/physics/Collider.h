#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in the simulation while
// it is enabled on an active object. It rides on the nearest enabled Rigidbody on its object or
// a parent; without one it is static (it may still be moved through its transform). Shapes are
// scaled by the object's lossy scale.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct Body;
struct PhysicsImpl;
}  // namespace detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports OnTriggerEnter/Exit instead of colliding. Switchable at run time.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    // The rigidbody this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the simulation (enabled, active, physics present).
    bool inSimulation() const { return body_ != nullptr; }
    // Counts up as colliders are created: scene order for a loaded scene.
    uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Shape parameters changed: the simulation rebuilds this collider's shape.
    void ShapeChanged();

private:
    friend struct detail::PhysicsImpl;
    // A new Bullet shape with the collider's dimensions times `scale` (absolute lossy scale).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // The local offset of the shape's centre, before scaling.
    virtual Vec3 localCenter() const = 0;
    // Volume of the shape at `scale`, to weigh centres of mass.
    virtual float Volume(const Vec3& scale) const = 0;

    bool isTrigger_ = false;
    uint64_t creationOrder_;
    PhysicsWorld* physics_ = nullptr;  // set while registered with a physics service
    detail::Body* body_ = nullptr;     // the simulation body this collider lives in
    int child_ = -1;                   // index in the body's compound shape, -1 when alone
    std::shared_ptr<btCollisionShape> shape_;  // shared by colliders of equal shape
    Vec3 shapeScale_{1.0f};            // scale `shape_` was built for
    uint64_t childVersion_ = UINT64_MAX;  // transform version the compound pose was taken at
    // A collider on a child object of its rigidbody: its own moves (an animated limb) put the
    // body on the next sync's list.
    struct ChildWatch final : TransformListener {
        void TransformMoved() override;
        detail::Body* body = nullptr;  // set while registered with the transform
    } childWatch_;
};

}  // namespace engine
