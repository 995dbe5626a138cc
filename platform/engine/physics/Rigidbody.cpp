/*
 * Keeps a rigidbody's settings and acts on its Bullet body while there is one. Most property
 * setters store the value and have the physics service reconfigure the body, while velocity, force
 * and sleep calls go straight to Bullet. Without a body, velocities wait in pending fields, pose
 * calls use the transform and forces are dropped. Enabling binds the world and then adds the body;
 * disabling, destroying and the destructor ask for its removal.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {
namespace {
using detail::ToBt;
using detail::ToVec;

// The cast holds only for bodies of kind Rigid, whose object is a btRigidBody. Null means not in
// the simulation, which callers must handle.
btRigidBody* BulletBody(detail::Body* b) { return b ? static_cast<btRigidBody*>(b->object.get()) : nullptr; }
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (physics_) physics_->RemoveRigidbody(this);
}

void Rigidbody::Changed() {
    if (physics_) physics_->RigidbodyChanged(this);
}

void Rigidbody::setMass(float m) {
    // Bullet treats a mass of 0 as a static body, so the value is kept above it: setMass(0) stores
    // 0.0001.
    mass_ = std::max(m, 1e-4f);
    Changed();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Reached only on a real change; setting the same value again leaves a pending velocity alone.
    pendingVelocity_ = pendingAngularVelocity_ = Vec3(0.0f);
    Changed();
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Changed();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    Changed();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    Changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    Changed();
}

void Rigidbody::setInterpolation(RigidbodyInterpolation i) {
    interpolation_ = i;
    // Interpolation affects the shown pose, not the Bullet body, so nothing is reconfigured; the
    // stored step poses just stop counting as valid.
    if (body_) body_->interpolationValid = false;
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = BulletBody(body_);
    return b ? ToVec(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    btRigidBody* b = BulletBody(body_);
    if (!b) {
        pendingVelocity_ = v;
        return;
    }
    if (isKinematic_) return;
    b->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so a non-zero velocity must wake it. A zero velocity
    // lets it sleep on.
    if (glm::dot(v, v) > 0) b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = BulletBody(body_);
    return b ? ToVec(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    btRigidBody* b = BulletBody(body_);
    if (!b) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    b->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) b->activate(true);
}

Vec3 Rigidbody::position() const {
    btRigidBody* b = BulletBody(body_);
    if (!b) return transform()->position();
    const btTransform& t = b->getWorldTransform();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to get the
    // object's origin. Unrotated, a Bullet origin of (0, 5, 0) with com (0, 1, 0) gives (0, 4, 0).
    return ToVec(t.getOrigin()) - detail::ToQuat(t.getRotation()) * body_->com;
}

Quat Rigidbody::rotation() const {
    btRigidBody* b = BulletBody(body_);
    return b ? detail::ToQuat(b->getWorldTransform().getRotation()) : transform()->rotation();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* b = BulletBody(body_);
    return b ? ToVec(b->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = BulletBody(body_);
    if (!b || isKinematic_) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(ToBt(force)); break;
        // Bullet divides force by mass, so multiplying first cancels it: 3 units of acceleration
        // on mass 2 become a force of 6, which yields 3 again.
        case ForceMode::Acceleration: b->applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply the linear factor, so it is applied here; an axis
            // with factor 0 gains no speed.
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(force) * b->getLinearFactor());
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    btRigidBody* b = BulletBody(body_);
    if (!b || isKinematic_) return;
    b->activate(true);
    // Bullet takes the point as an offset from the centre of mass in world axes, and an offset
    // push also turns the body.
    btVector3 rel = ToBt(position) - b->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: b->applyForce(ToBt(force * mass_), rel); break;
        case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass_), rel); break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = BulletBody(body_);
    if (!b || isKinematic_) return;
    b->activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::Acceleration: {
            // Torque is inertia times angular acceleration, but Bullet stores the inverse tensor,
            // so it is inverted back.
            btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
            b->applyTorque(inertia * t);
            break;
        }
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    btRigidBody* b = BulletBody(body_);
    if (!b || isKinematic_) return;
    btVector3 lo, hi;
    b->getAabb(lo, hi);
    // A centre inside the bounds clamps to itself, which makes the distance 0 and the force full.
    Vec3 nearest = glm::clamp(centre, ToVec(lo), ToVec(hi));
    float distance = glm::distance(nearest, centre);
    float scale = 1.0f;
    if (radius > 0) {
        if (distance >= radius) return;
        // With radius 10 and distance 4 the scale is 0.6, so a force of 50 pushes with 30.
        scale = 1.0f - distance / radius;
    }
    Vec3 com = ToVec(b->getWorldTransform().getOrigin());
    // Lowering the centre tilts the push upwards: centre (0, 0, 0), body at (3, 0, 0) and modifier
    // 4 give (3, 4, 0), normalised to (0.6, 0.8, 0).
    Vec3 dir = com - (centre - Vec3(0, upwardsModifier, 0));
    float len = glm::length(dir);
    // When the two points coincide there is no direction to normalise, so the push goes straight
    // up.
    dir = len > 1e-6f ? dir / len : Vec3(0, 1, 0);
    // AddForce does the waking, so a body out of range is left asleep.
    AddForce(dir * (force * scale), mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!body_) {
        transform()->setPosition(position);
        return;
    }
    // Only a request is stored, and a later call before it is used replaces it. Rotation has its
    // own flag, so either can be set alone.
    body_->movePosition = position;
    body_->hasMovePosition = true;
    body_->impl->QueueMoved(body_);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!body_) {
        transform()->setRotation(rotation);
        return;
    }
    body_->moveRotation = glm::normalize(rotation);
    body_->hasMoveRotation = true;
    body_->impl->QueueMoved(body_);
}

void Rigidbody::Sleep() {
    btRigidBody* b = BulletBody(body_);
    if (!b || isKinematic_) return;
    // Velocities are cleared first, so the body does not resume its old motion when it wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BulletBody(body_); b && !isKinematic_) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BulletBody(body_);
    // False for a kinematic body and for one outside the simulation.
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* pw = PhysicsWorld::Of(world())) {
        // Bind comes first because this may be the service's first use, before it knows its world.
        pw->Bind(world());
        pw->AddRigidbody(this);
    }
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveRigidbody(this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->RemoveRigidbody(this);
}

}  // namespace engine
