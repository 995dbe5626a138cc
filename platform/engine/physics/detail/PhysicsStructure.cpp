// Which Bullet object each collider and rigidbody lives in, and keeping that right as
// components come and go.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {

PhysicsImpl::PhysicsImpl(PhysicsWorld* self) : owner(self) {
    // Bullet's default pools (4,096 contact manifolds and as many pair algorithms, 4.4 MB written
    // at start) outsize what our scenes touch by far; past the pools it allocates from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // New pairs of moved proxies are looked for once per step, not on every bounds update.
    broadphase->m_deferedcollide = true;
    // Bullet re-inserts 1 % of the resting tree's leaves every step to keep it balanced: with
    // thousands of resting bodies that is most of the broadphase's cost and grows faster than
    // the scene. One a step is enough for a tree whose leaves move in only as bodies come to rest.
    broadphase->m_fupdates = 0;
    dynamics = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    dynamics->setGravity(gravity);
    // Static objects are moved by hand (with their bounds); sleeping ones do not move.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsImpl::~PhysicsImpl() {
    for (auto& b : bodies) {
        if (b->inWorld) RemoveFromWorld(b.get());
        if (b->watched) const_cast<Transform*>(b->watched)->RemoveListener(b.get());
        if (b->collider) {
            b->collider->physics_ = nullptr;
            b->collider->body_ = nullptr;
        }
        for (Collider* c : b->children) {
            UnwatchChild(c);
            c->physics_ = nullptr;
            c->body_ = nullptr;
            c->child_ = -1;
        }
        if (b->kind == BodyKind::Rigid && b->rigidbody) {
            b->rigidbody->physics_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
    }
    bodies.clear();
    dynamics.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

bool PhysicsImpl::Usable(const Collider* c) {
    return c->isActiveAndEnabled() && !c->gameObject()->destroying();
}

bool PhysicsImpl::Usable(const Rigidbody* rb) {
    return rb->isActiveAndEnabled() && !rb->gameObject()->destroying();
}

void PhysicsImpl::Scan(World& w) {
    scanned = true;
    std::vector<Rigidbody*> rbs;
    std::vector<Collider*> cols;
    for (const auto& o : w.objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        o->GetComponents(rbs);
        o->GetComponents(cols);
    }
    // Rigidbodies go first because OwnerFor only sees those that have a body. In the other order,
    // solid colliders would become statics and then be moved by AttachRigid.
    for (Rigidbody* rb : rbs)
        if (Usable(rb) && !rb->body_) AttachRigid(rb);
    for (Collider* c : cols)
        if (Usable(c) && !c->body_) Attach(c);
    FlushDirty();
}

Rigidbody* PhysicsImpl::OwnerFor(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (auto it = rigidOnObject.find(t->gameObject()); it != rigidOnObject.end()) return it->second;
    return nullptr;
}

void PhysicsImpl::IndexRigid(const GameObject* obj) {
    // The first rigidbody with a body, in component order, owns the object's colliders.
    rigidOnObject.erase(obj);
    for (const auto& comp : obj->components()) {
        auto* rb = dynamic_cast<Rigidbody*>(comp.get());
        if (rb && rb->body_) {
            rigidOnObject[obj] = rb;
            return;
        }
    }
}

// The owner as last recorded, as opposed to OwnerFor, which works it out from the hierarchy. Null
// for an unattached collider, a static, or a trigger with no rigidbody.
Rigidbody* PhysicsImpl::CurrentOwner(const Collider* c) {
    return c->body_ && c->body_->kind != BodyKind::Static ? c->body_->rigidbody : nullptr;
}

Body* PhysicsImpl::NewBody(BodyKind kind) {
    auto b = std::make_unique<Body>();
    b->impl = this;
    b->kind = kind;
    b->slot = bodies.size();
    bodies.push_back(std::move(b));
    return bodies.back().get();
}

// Constant time: every list the body is on knows its place there.
void PhysicsImpl::DeleteBody(Body* b) {
    if (b->inWorld) RemoveFromWorld(b);
    if (b->dirty) std::erase(dirtyBodies, b);  // a handful, only while structure changes
    if (b->movedSlot >= 0) moved[static_cast<size_t>(b->movedSlot)] = nullptr;
    if (b->kinematicSlot >= 0) kinematics[static_cast<size_t>(b->kinematicSlot)] = nullptr;
    if (b->watched) const_cast<Transform*>(b->watched)->RemoveListener(b);
    if (b->kind == BodyKind::Trigger && b->rigidbody && b->rigidbody->body_) std::erase(b->rigidbody->body_->triggers, b);
    size_t slot = b->slot;
    if (slot != bodies.size() - 1) {
        std::swap(bodies[slot], bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
}

LayerMask PhysicsImpl::LayersOf(const Body* b) const {
    if (b->kind != BodyKind::Rigid) return Layers::Bit(b->collider->gameObject()->layer());
    LayerMask m = 0;
    for (const Collider* c : b->children) m |= Layers::Bit(c->gameObject()->layer());
    return m;
}

PairClass PhysicsImpl::ClassOf(const Body* b) const {
    switch (b->kind) {
        case BodyKind::Static: return PairClass::Static;
        case BodyKind::Trigger: return b->rigidbody ? PairClass::MovingTrigger : PairClass::StaticTrigger;
        case BodyKind::Rigid: return b->rigidbody->isKinematic() ? PairClass::Kinematic : PairClass::Dynamic;
    }
    return PairClass::Static;
}

void PhysicsImpl::AddToWorld(Body* b) {
    btCollisionObject* o = b->object.get();
    b->layers = LayersOf(b);
    b->pairClass = ClassOf(b);
    b->hasBounds = false;  // Bullet takes tight bounds on adding
    // Group: the body's layers; mask: the layers they make contacts with. Bullet's masks are
    // ints, layer 31 being the sign bit.
    int group = static_cast<int>(b->layers);
    int mask = static_cast<int>(matrix.RowsOf(b->layers));
    switch (b->kind) {
        case BodyKind::Static:
            dynamics->addCollisionObject(o, group, mask);
            o->forceActivationState(ISLAND_SLEEPING);
            break;
        case BodyKind::Trigger:
            dynamics->addCollisionObject(o, group, mask);
            // Always tested, so a moved trigger also finds bodies that sleep.
            o->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case BodyKind::Rigid: {
            btRigidBody* rb = RigidOf(b);
            if (b->children.empty()) dynamics->addRigidBody(rb, 0, 0);  // a point mass pairs with nothing
            else dynamics->addRigidBody(rb, group, mask);
            if (b->rigidbody->isKinematic()) {
                rb->forceActivationState(DISABLE_DEACTIVATION);
            } else {
                b->dynamicSlot = static_cast<int>(dynamicBodies.size());
                dynamicBodies.push_back(b);
            }
            break;
        }
    }
    b->inWorld = true;
}

void PhysicsImpl::Refilter() {
    for (auto& b : bodies)
        if (b->inWorld) {
            RemoveFromWorld(b.get());
            AddToWorld(b.get());
        }
}

void PhysicsImpl::RemoveFromWorld(Body* b) {
    if (!b->inWorld) return;
    if (b->dynamicSlot >= 0) {
        auto slot = static_cast<size_t>(b->dynamicSlot);
        dynamicBodies[slot] = dynamicBodies.back();
        dynamicBodies[slot]->dynamicSlot = static_cast<int>(slot);
        dynamicBodies.pop_back();
        b->dynamicSlot = -1;
    }
    if (b->kind == BodyKind::Rigid) dynamics->removeRigidBody(RigidOf(b));
    else dynamics->removeCollisionObject(b->object.get());
    b->inWorld = false;
}

// Only for Rigid bodies, since FlushDirty passes what it finds to RebuildRigid. The flag keeps a
// body in the list at most once, and SyncBody and WriteBack skip the body while it is set.
void PhysicsImpl::MarkDirty(Body* b) {
    if (b->dirty) return;
    b->dirty = true;
    // Out of the world until rebuilt: its compound may point at shapes being replaced.
    RemoveFromWorld(b);
    dirtyBodies.push_back(b);
}

void PhysicsImpl::FlushDirty() {
    while (!dirtyBodies.empty()) {
        Body* b = dirtyBodies.back();
        dirtyBodies.pop_back();
        b->dirty = false;
        RebuildRigid(b);
    }
}

void PhysicsImpl::EnsureShape(Collider* c) {
    Vec3 s = glm::abs(c->transform()->lossyScale());
    if (c->shape_ && s == c->shapeScale_) return;
    c->shape_ = shapes.Share(c->CreateShape(s));
    c->shapeScale_ = s;
}

// A null shape makes the next EnsureShape build a new one even though the scale is the same.
void PhysicsImpl::DropShape(Collider* c) { c->shape_.reset(); }

// Without a body there is nothing to redo, as AttachRigid leads to a rebuild that reads the
// current properties.
void PhysicsImpl::Reconfigure(Rigidbody* rb) {
    if (rb->body_) MarkDirty(rb->body_);
}

void PhysicsImpl::Attach(Collider* c) {
    if (c->body_ || !Usable(c)) return;
    c->physics_ = owner;
    EnsureShape(c);
    Rigidbody* rb = OwnerFor(c);
    if (rb && !c->isTrigger()) {
        Body* b = rb->body_;
        c->body_ = b;
        c->child_ = static_cast<int>(b->children.size());
        b->children.push_back(c);
        MarkDirty(b);
        return;
    }
    Body* b = NewBody(c->isTrigger() ? BodyKind::Trigger : BodyKind::Static);
    b->collider = c;
    b->rigidbody = c->isTrigger() ? rb : nullptr;
    b->object = std::make_unique<btCollisionObject>();
    b->object->setCollisionShape(c->shape_.get());
    NoteShape(b);
    b->object->setUserPointer(b);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->object->setCollisionFlags(flags);
    btTransform pose = ColliderPose(c);
    b->object->setWorldTransform(pose);
    b->object->setInterpolationWorldTransform(pose);
    b->version = c->transform()->version();
    b->watched = c->transform();
    c->transform()->AddListener(b);
    if (b->rigidbody) b->rigidbody->body_->triggers.push_back(b);
    c->body_ = b;
    c->child_ = -1;
    AddToWorld(b);
}

void PhysicsImpl::Detach(Collider* c) {
    Body* b = c->body_;
    if (!b) return;
    if (b->kind == BodyKind::Rigid) {
        UnwatchChild(c);
        auto& ch = b->children;
        ch.erase(std::remove(ch.begin(), ch.end(), c), ch.end());
        for (size_t i = 0; i < ch.size(); ++i) ch[i]->child_ = static_cast<int>(i);
        MarkDirty(b);
    } else {
        DeleteBody(b);
    }
    c->body_ = nullptr;
    c->child_ = -1;
    c->physics_ = nullptr;
}

void PhysicsImpl::AttachRigid(Rigidbody* rb) {
    if (rb->body_ || !Usable(rb)) return;
    Body* b = NewBody(BodyKind::Rigid);
    b->rigidbody = rb;
    b->watched = rb->transform();
    rb->transform()->AddListener(b);
    // The shape comes with the first rebuild (FlushDirty, before the body enters the world).
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, nullptr);
    b->object = std::make_unique<btRigidBody>(info);
    b->object->setUserPointer(b);
    rb->physics_ = owner;
    rb->body_ = b;
    IndexRigid(rb->gameObject());
    // Colliders below that now ride on this body move in (solid ones into its compound,
    // triggers into a trigger body that follows it).
    std::vector<Collider*> below;
    rb->gameObject()->GetComponentsInChildren(below, false);
    for (Collider* c : below) {
        if (!c->body_ || CurrentOwner(c) == rb) continue;
        if (OwnerFor(c) != rb) continue;
        Detach(c);
        Attach(c);
    }
    MarkDirty(b);
    RigidOf(b)->setLinearVelocity(ToBt(rb->pendingVelocity_));
    RigidOf(b)->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
}

void PhysicsImpl::DetachRigid(Rigidbody* rb) {
    Body* b = rb->body_;
    if (!b) return;
    // The solid colliders leave all at once (one by one, each would renumber the rest).
    std::vector<Collider*> riders;
    riders.swap(b->children);
    for (Collider* c : riders) {
        UnwatchChild(c);
        c->body_ = nullptr;
        c->child_ = -1;
        c->physics_ = nullptr;
    }
    const size_t solid = riders.size();
    for (Body* t : b->triggers) riders.push_back(t->collider);
    for (size_t i = solid; i < riders.size(); ++i) Detach(riders[i]);
    rb->pendingVelocity_ = ToVec(RigidOf(b)->getLinearVelocity());
    rb->pendingAngularVelocity_ = ToVec(RigidOf(b)->getAngularVelocity());
    DeleteBody(b);
    rb->body_ = nullptr;
    rb->physics_ = nullptr;
    IndexRigid(rb->gameObject());
    for (Collider* c : riders) Attach(c);  // to the next body up, or static; skipped when going away
}

// Centre-of-mass frame: children are placed relative to the volume-weighted centre of the
// colliders, and the Bullet body sits there, so bodies spin about their real centre.
void PhysicsImpl::RebuildRigid(Body* b) {
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = RigidOf(b);
    RemoveFromWorld(b);
    bool wasDynamic = !(body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) && body->getInvMass() > 0;
    btVector3 lin = body->getLinearVelocity(), ang = body->getAngularVelocity();

    Transform* t = rb->transform();
    Vec3 pos = t->position();
    Quat rot = t->rotation();
    Quat inv = glm::inverse(rot);
    std::vector<btTransform> local(b->children.size());
    Vec3 weighted(0.0f);
    float total = 0;
    for (size_t i = 0; i < b->children.size(); ++i) {
        Collider* c = b->children[i];
        EnsureShape(c);
        local[i] = ChildPose(c, pos, inv);
        float v = std::max(c->Volume(c->shapeScale_), 1e-9f);
        weighted += ToVec(local[i].getOrigin()) * v;
        total += v;
    }
    b->com = total > 0 ? weighted / total : Vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(b->children.size() > 8, static_cast<int>(b->children.size()));
    b->foreignChildren = false;
    for (size_t i = 0; i < b->children.size(); ++i) {
        Collider* c = b->children[i];
        if (c->gameObject() != rb->gameObject()) {
            b->foreignChildren = true;
            WatchChild(c, b);
        }
        local[i].setOrigin(local[i].getOrigin() - ToBt(b->com));
        compound->addChildShape(local[i], c->shape_.get());
        c->child_ = static_cast<int>(i);
        c->childVersion_ = c->transform()->version();
    }
    if (b->children.empty() && !b->placeholder) b->placeholder = std::make_unique<btSphereShape>(0.05f);
    body->setCollisionShape(b->children.empty() ? static_cast<btCollisionShape*>(b->placeholder.get())
                                                : compound.get());
    b->compound = std::move(compound);
    NoteShape(b);
    ConfigureRigid(b);
    btTransform pose = RigidPose(b, pos, rot);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    b->version = t->version();
    b->interpolationValid = false;
    b->kinematicRot = b->kinematicPrevRot = rot;
    b->kinematicMoved = false;
    bool dynamic = !rb->isKinematic();
    if (dynamic && wasDynamic) {
        body->setLinearVelocity(lin);
        body->setAngularVelocity(ang);
    } else {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    AddToWorld(b);
}

float PhysicsImpl::BulletDamping(float drag) {
    // Our drag scales velocity by 1 / (1 + dt * drag) per 0.02 s step; Bullet applies
    // (1 - d)^dt. Solve for d at the fixed step.
    constexpr double dt = 0.02;
    if (drag <= 0) return 0;
    // For drag 1, d = 1 - 1.02^-50, about 0.63. Over one 0.02 s step Bullet then scales by (1 -
    // d)^0.02 = 1 / 1.02, as intended. At other step lengths the match is only approximate.
    double d = 1.0 - std::pow(1.0 + dt * drag, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

void PhysicsImpl::ConfigureRigid(Body* b) {
    Rigidbody* rb = b->rigidbody;
    btRigidBody* body = RigidOf(b);
    int flags = body->getCollisionFlags();
    if (rb->isKinematic()) {
        body->setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a body of zero mass as static, so that flag has to be cleared after
        // setMassProps for the body to count as kinematic.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setCollisionFlags(flags);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b->children.empty()) {
            // From 2/5 m r²: a mass of 10 gives 0.4 * 10 * 0.25 = 1 on each axis. The 0.05
            // placeholder would give a far smaller inertia.
            float k = 0.4f * rb->mass() * 0.25f;  // a solid ball of radius 0.5
            inertia.setValue(k, k, k);
        } else {
            body->getCollisionShape()->calculateLocalInertia(rb->mass(), inertia);
        }
        body->setMassProps(rb->mass(), inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setCollisionFlags(flags);
        // Forced because Bullet ignores a plain state change on a body set to
        // DISABLE_DEACTIVATION, which is how a formerly kinematic one arrives here.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    body->updateInertiaTensor();
    body->setDamping(BulletDamping(rb->drag()), BulletDamping(rb->angularDrag()));
    body->setSleepingThresholds(0.2f, 0.2f);
    auto c = rb->constraints();
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels motion along that axis; FreezePositionX alone gives (0, 1, 1).
    body->setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0.f : 1.f, HasFlag(c, RC::FreezePositionY) ? 0.f : 1.f,
                                    HasFlag(c, RC::FreezePositionZ) ? 0.f : 1.f));
    body->setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0.f : 1.f, HasFlag(c, RC::FreezeRotationY) ? 0.f : 1.f,
                                     HasFlag(c, RC::FreezeRotationZ) ? 0.f : 1.f));
    if (rb->useGravity()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(gravity);
    } else {
        // Zero gravity alone would not last: addRigidBody applies the world's gravity to dynamic
        // bodies that lack this flag.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

}  // namespace engine::detail
