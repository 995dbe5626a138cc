/*
 * Runs the simulation through one implementation object that holds the state shared by steps,
 * queries and component changes. Steps, callbacks and animation bind the world first, so the
 * service can be used without separate setup. Edits to the layer rules are made on a copy of the
 * matrix and go through setCollisionMatrix, which refilters when something really changed.
 * Collider and rigidbody changes mark work that FlushDirty completes, either at once or before the
 * next use.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsImpl>(this)) {}

// Defined here because unique_ptr needs the complete PhysicsImpl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Bind(World& world) {
    // The first world bound stays; a later call with another world does not replace it.
    if (!impl_->world) impl_->world = &world;
    if (!impl_->scanned) impl_->Scan(world);
}

void PhysicsWorld::OnPhysicsStep(World& world, float dt) {
    Bind(world);
    auto& I = *impl_;
    I.Sync();
    I.BeforeStep(dt);
    // With zero substeps allowed, Bullet makes one step of exactly dt and carries no leftover time
    // into the next call.
    I.dynamics->stepSimulation(dt, 0, dt);
    I.WriteBack();  // the moved bodies' triggers follow at the next sync
    I.contacts.Collect(*I.dispatcher);
}

void PhysicsWorld::OnPhysicsCallbacks(World& world) {
    Bind(world);
    impl_->contacts.Dispatch();
}

void PhysicsWorld::OnAnimate(World& world, float) {
    Bind(world);
    impl_->Interpolate(world.time());
}

Vec3 PhysicsWorld::gravity() const { return detail::ToVec(impl_->gravity); }

void PhysicsWorld::setGravity(const Vec3& g) {
    auto& I = *impl_;
    I.gravity = detail::ToBt(g);
    I.dynamics->setGravity(I.gravity);
    // Bullet skips sleeping bodies; they would wake with the old gravity.
    for (detail::Body* b : I.dynamicBodies)
        if (b->rigidbody->useGravity()) detail::PhysicsImpl::RigidOf(b)->setGravity(I.gravity);
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }
uint64_t PhysicsWorld::queryCount() const { return impl_->queries; }
void PhysicsWorld::PrepareQuery() { impl_->Prepare(); }

const CollisionMatrix& PhysicsWorld::collisionMatrix() const { return impl_->matrix; }

void PhysicsWorld::setCollisionMatrix(const CollisionMatrix& m, const void* owner) {
    auto& I = *impl_;
    // Recorded before the equality test: a second settings component with an identical matrix must
    // still take over, or the first one's release would reset the rules under it.
    I.matrixOwner = owner;
    if (m == I.matrix) return;
    I.matrix = m;
    I.Refilter();
}

void PhysicsWorld::ReleaseCollisionMatrix(const void* owner) {
    // A null owner is refused, since it would otherwise match a matrix set without an owner and
    // wipe it.
    if (!owner || impl_->matrixOwner != owner) return;
    setCollisionMatrix(CollisionMatrix{}, nullptr);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    CollisionMatrix m = impl_->matrix;
    m.Ignore(a, b, ignore);
    // Keeps the current owner, so that component's release also undoes this edit.
    setCollisionMatrix(m, impl_->matrixOwner);
}

void PhysicsWorld::setContactPairsMode(ContactPairsMode mode) {
    CollisionMatrix m = impl_->matrix;
    m.contactPairsMode = mode;
    setCollisionMatrix(m, impl_->matrixOwner);
}

size_t PhysicsWorld::shapeCount() const { return impl_->shapes.size(); }

size_t PhysicsWorld::bodyCount() const {
    // A rigidbody waiting for its compound to be rebuilt is out of the Bullet world and would be
    // missing from the count.
    impl_->FlushDirty();
    return static_cast<size_t>(impl_->dynamics->getNumCollisionObjects());
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    impl_->Prepare();
    return *impl_->dynamics;
}

// A rigidbody's compound is rebuilt once before the next query or step, not once per collider
// that joins or leaves it: a scene enabling thousands of colliders on one body stays linear.
void PhysicsWorld::AddCollider(Collider* c) { impl_->Attach(c); }

void PhysicsWorld::RemoveCollider(Collider* c) {
    impl_->contacts.Forget(c);
    impl_->Detach(c);
}

void PhysicsWorld::ColliderChanged(Collider* c, bool triggerChanged) {
    if (!c->inSimulation()) return;
    // A change of shape alone keeps the contact records; a switch between solid and trigger drops
    // them, as removal does.
    if (triggerChanged) impl_->contacts.Forget(c);
    impl_->Detach(c);
    impl_->FlushDirty();  // nothing may point at the old shape any more
    impl_->DropShape(c);
    impl_->Attach(c);
    // Puts the body back with its new shape before returning, instead of leaving that to the next
    // query or step.
    impl_->FlushDirty();
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    impl_->AttachRigid(rb);
    impl_->FlushDirty();
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    impl_->DetachRigid(rb);
    impl_->FlushDirty();
}

void PhysicsWorld::RigidbodyChanged(Rigidbody* rb) {
    impl_->Reconfigure(rb);
    impl_->FlushDirty();
}

}  // namespace engine
