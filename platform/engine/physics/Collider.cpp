/*
 * Ties a collider's life cycle to the physics service. Enabling registers it; disabling,
 * destruction and the destructor each withdraw it if it is still registered. Changes in between
 * are passed on only while physics_ is set.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Body.h"

namespace engine {

Collider::Collider() {
    static uint64_t created = 0;
    creationOrder_ = ++created;
}

Collider::~Collider() {
    if (physics_) physics_->RemoveCollider(this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (physics_) physics_->ColliderChanged(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Inside the simulation the body already knows its rigidbody; otherwise the object hierarchy
    // is searched, so the navigation bake gets an answer for unregistered colliders too.
    if (body_) return body_->kind == detail::BodyKind::Static ? nullptr : body_->rigidbody;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::ShapeChanged() {
    if (physics_) physics_->ColliderChanged(this, false);
    else shape_.reset();  // rebuilt when the collider next enters the simulation
}

void Collider::OnEnable() {
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) {
        pw->Bind(world());
        pw->AddCollider(this);
    }
}

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->RemoveCollider(this);
}

}  // namespace engine
