// Poses between objects and the Bullet world: statics and kinematics follow their transforms
// before a step, dynamic bodies write theirs back after it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {
namespace {
// Carries poses both ways between transforms and Bullet. Sync pushes changed transforms into
// Bullet, BeforeStep records the state ahead of a step, WriteBack copies simulated poses out, and
// Interpolate blends the last two for display. Transform versions tie these together: a version
// that differs from the stored one means someone else moved the object, so code here that writes a
// transform must store the new version afterwards. Bullet places a rigid body at its centre of
// mass, so `com` is added on the way in and taken off on the way out.
bool SameTransform(const btTransform& a, const btTransform& b) {
    // The limit is on squared distance, so origins may differ by 1e-5. The outer sign is dropped
    // because q and -q are the same rotation.
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}
}  // namespace

btTransform PhysicsImpl::ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    Quat r = t->rotation();
    // The centre is scaled, then rotated, then moved: centre (1, 0, 0) at scale 2 on an unrotated
    // object at x = 5 lands at x = 7.
    return ToBt(t->position() + r * (c->localCenter() * t->lossyScale()), r);
}

btTransform PhysicsImpl::RigidPose(const Body* b, const Vec3& pos, const Quat& rot) {
    return ToBt(pos + rot * b->com, rot);
}

// The pose relative to the rigidbody's origin, not its centre of mass; callers subtract `com`
// themselves.
btTransform PhysicsImpl::ChildPose(const Collider* c, const Vec3& rbPos, const Quat& rbInvRot) {
    const Transform* t = c->transform();
    Quat r = t->rotation();
    Vec3 centre = t->position() + r * (c->localCenter() * t->lossyScale());
    return ToBt(rbInvRot * (centre - rbPos), glm::normalize(rbInvRot * r));
}

void Body::TransformMoved() { impl->QueueMoved(this); }

}  // namespace engine::detail

void engine::Collider::ChildWatch::TransformMoved() { body->impl->QueueMoved(body); }

namespace engine::detail {

void PhysicsImpl::QueueMoved(Body* b) {
    if (b->movedSlot >= 0) return;
    b->movedSlot = static_cast<int>(moved.size());
    moved.push_back(b);
}

void PhysicsImpl::WatchChild(Collider* c, Body* b) {
    if (c->childWatch_.body == b) return;
    UnwatchChild(c);
    c->childWatch_.body = b;
    c->transform()->AddListener(&c->childWatch_);
}

void PhysicsImpl::UnwatchChild(Collider* c) {
    if (!c->childWatch_.body) return;
    c->transform()->RemoveListener(&c->childWatch_);
    c->childWatch_.body = nullptr;
}

void PhysicsImpl::QueueKinematic(Body* b) {
    if (b->kinematicSlot >= 0) return;
    b->kinematicSlot = static_cast<int>(kinematics.size());
    kinematics.push_back(b);
}

void PhysicsImpl::Prepare() {
    ++queries;
    if (!moved.empty() || !rehome.empty() || layerChangesSeen != Layers::ChangeCount()) Sync();
    else FlushDirty();
}

void PhysicsImpl::Sync() {
    checkLayers = layerChangesSeen != Layers::ChangeCount();
    layerChangesSeen = Layers::ChangeCount();
    // Only bodies whose transforms moved, unless some object changed layer: then all of them.
    // A body re-queued while this runs (a MovePosition written to its transform) waits for the
    // next sync, which finds it up to date.
    std::vector<Body*> list;
    list.swap(moved);
    for (Body* b : list)
        if (b) b->movedSlot = -1;
    if (checkLayers) {
        for (size_t i = 0; i < bodies.size(); ++i) SyncBody(bodies[i].get());
    } else {
        for (Body* b : list)
            if (b) SyncBody(b);
    }
    list.clear();
    if (moved.empty()) moved.swap(list);  // keeps the capacity
    if (!rehome.empty()) {
        std::vector<Collider*> work;
        work.swap(rehome);
        for (Collider* c : work) {
            Detach(c);
            Attach(c);
        }
    }
    FlushDirty();
}

void PhysicsImpl::SyncBody(Body* b) {
    // Most bodies did not move: one version compare.
    if (b->watched->version() == b->version && !checkLayers && !b->foreignChildren && !b->hasMovePosition &&
        !b->hasMoveRotation)
        return;
    // A re-layered collider takes its new group and mask; its old pairs go.
    if (checkLayers && b->inWorld && LayersOf(b) != b->layers) {
        RemoveFromWorld(b);
        AddToWorld(b);
    }
    if (b->kind != BodyKind::Rigid) {
        Collider* c = b->collider;
        const Transform* t = c->transform();
        if (t->version() == b->version) return;
        b->version = t->version();
        // A new scale needs a new shape; a new parent may put the collider on a rigidbody.
        Rigidbody* expected = b->kind == BodyKind::Trigger ? b->rigidbody : nullptr;
        if (glm::abs(t->lossyScale()) != c->shapeScale_ || OwnerFor(c) != expected) {
            rehome.push_back(c);
            return;
        }
        b->object->setWorldTransform(ColliderPose(c));
        if (b->inWorld) UpdateBounds(b);
        return;
    }
    if (b->dirty) return;
    Rigidbody* rb = b->rigidbody;
    Transform* t = rb->transform();
    btRigidBody* body = RigidOf(b);
    if (t->version() != b->version || b->hasMovePosition || b->hasMoveRotation) {
        if (b->hasMovePosition) t->setPosition(b->movePosition);
        if (b->hasMoveRotation) t->setRotation(b->moveRotation);
        b->hasMovePosition = b->hasMoveRotation = false;
        b->version = t->version();
        // Kinematic bodies sweep to the new pose (Bullet derives their velocity from the move);
        // dynamic ones are placed there.
        btTransform pose = RigidPose(b, t->position(), t->rotation());
        if (!rb->isKinematic()) {
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
            b->interpolationValid = false;
            if (b->inWorld) dynamics->updateSingleAabb(body);
        } else if (!(pose == body->getWorldTransform())) {  // rewritten to the same pose: nothing moved
            body->setWorldTransform(pose);
            b->kinematicRot = t->rotation();
            b->kinematicMoved = true;
            QueueKinematic(b);
            if (b->inWorld) UpdateBounds(b);
        }
        Vec3 scale = glm::abs(t->lossyScale());
        for (Collider* c : b->children)
            if (c->gameObject() == rb->gameObject() && c->shapeScale_ != scale) {
                MarkDirty(b);
                return;
            }
    }
    // Colliders on child objects may move against the body (animation) or leave it.
    bool haveFrame = false;
    Vec3 pos(0.0f);
    Quat inv(1, 0, 0, 0);
    for (Collider* c : b->children) {
        if (c->gameObject() == rb->gameObject()) continue;
        const Transform* ct = c->transform();
        if (ct->version() == c->childVersion_) continue;
        c->childVersion_ = ct->version();
        if (OwnerFor(c) != rb) {
            rehome.push_back(c);
            continue;
        }
        if (glm::abs(ct->lossyScale()) != c->shapeScale_) {
            MarkDirty(b);
            return;
        }
        if (!haveFrame) {
            pos = t->position();
            inv = glm::inverse(t->rotation());
            haveFrame = true;
        }
        btTransform local = ChildPose(c, pos, inv);
        local.setOrigin(local.getOrigin() - ToBt(b->com));
        if (!SameTransform(local, b->compound->getChildTransform(c->child_))) {
            b->compound->updateChildTransform(c->child_, local, true);
            NoteShape(b);
            if (b->inWorld) {
                if (rb->isKinematic()) UpdateBounds(b);
                else dynamics->updateSingleAabb(body);
            }
        }
    }
}

void PhysicsImpl::NoteShape(Body* b) {
    btVector3 lo, hi;
    b->object->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    b->localCentre = (lo + hi) * 0.5f;
    b->localHalf = (hi - lo) * 0.5f;
}

// Bodies moved by game code get padded bounds, and the broadphase hears of a move only when the
// tight bounds leave the padded ones: a soldier turning on the spot or a door swinging slowly
// costs no tree update most frames. The tight bounds are the shape's own (Bullet's formula for
// every shape we make: the local box turned by the absolute rotation).
void PhysicsImpl::UpdateBounds(Body* b) {
    btCollisionObject* o = b->object.get();
    const btTransform& tr = o->getWorldTransform();
    btVector3 centre = tr(b->localCentre);
    const btMatrix3x3 abs = tr.getBasis().absolute();
    btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 extent = b->localHalf.dot3(abs[0], abs[1], abs[2]) + threshold;
    btVector3 lo = centre - extent, hi = centre + extent;
    if (b->hasBounds && b->boundsMin.x() <= lo.x() && b->boundsMin.y() <= lo.y() && b->boundsMin.z() <= lo.z() &&
        hi.x() <= b->boundsMax.x() && hi.y() <= b->boundsMax.y() && hi.z() <= b->boundsMax.z())
        return;
    uint64_t frame = world ? world->time().frameCount : 0;
    if (b->hasBounds && frame - b->boundsFrame <= 10) b->padShare = std::min(b->padShare * 2.0f, 1.0f);
    else if (b->hasBounds && frame - b->boundsFrame > 120) b->padShare = 0.25f;
    b->boundsFrame = frame;
    btVector3 pad = (hi - lo) * b->padShare;
    pad.setMax(btVector3(0.1f, 0.1f, 0.1f));
    b->boundsMin = lo - pad;
    b->boundsMax = hi + pad;
    b->hasBounds = true;
    broadphase->setAabb(o->getBroadphaseHandle(), b->boundsMin, b->boundsMax, dispatcher.get());
}

void PhysicsImpl::WriteBack() {
    pending.clear();
    for (Body* b : dynamicBodies) {
        btRigidBody* body = RigidOf(b);
        if (!body->isActive()) continue;
        const btTransform& tr = body->getWorldTransform();
        Quat rot = ToQuat(tr.getRotation());
        Vec3 pos = ToVec(tr.getOrigin()) - rot * b->com;
        if (b->rigidbody->interpolation() == RigidbodyInterpolation::Interpolate) {
            b->currPos = pos;
            b->currRot = rot;
            b->interpolationValid = true;
        }
        pending.push_back({b, pos, rot});
    }
    WritePoses();
}

// Parents first: a parent's write carries its children along, and each child's own pose must
// land last. Versions are read once every pose is in place.
void PhysicsImpl::WritePoses() {
    for (auto& w : pending) {
        w.depth = 0;
        for (const Transform* t = w.body->rigidbody->transform()->parent(); t; t = t->parent()) ++w.depth;
    }
    std::stable_sort(pending.begin(), pending.end(), [](const PoseWrite& a, const PoseWrite& b) { return a.depth < b.depth; });
    for (auto& w : pending) w.body->rigidbody->transform()->SetPositionAndRotation(w.pos, w.rot);
    // A separate pass, because a later write to another body in the list could change a version
    // already read.
    for (auto& w : pending) w.body->version = w.body->rigidbody->transform()->version();
    pending.clear();
}

void PhysicsImpl::BeforeStep(float dt) {
    SettleKinematics(dt);
    for (Body* b : dynamicBodies) {
        btRigidBody* body = RigidOf(b);
        b->preStepVelocity = ToVec(body->getLinearVelocity());
        if (b->rigidbody->interpolation() == RigidbodyInterpolation::Interpolate) {
            const btTransform& tr = body->getWorldTransform();
            b->prevRot = ToQuat(tr.getRotation());
            b->prevPos = ToVec(tr.getOrigin()) - b->prevRot * b->com;
        }
    }
}

// What Bullet's own pass over every kinematic body does each step, for the few that moved: the
// velocity that carries the last step's pose to this one (the solver pushes with it, contacts
// report it). The turn is taken the short way, from the rotations the sync set.
void PhysicsImpl::SettleKinematics(float dt) {
    static const btVector3 kZero(0, 0, 0);
    size_t keep = 0;
    for (Body* b : kinematics) {
        if (!b) continue;
        btRigidBody* body = RigidOf(b);
        if (!b->inWorld || !b->rigidbody->isKinematic()) {  // rebuilt meanwhile: it starts from rest
            b->kinematicMoved = false;
            b->kinematicSlot = -1;
            continue;
        }
        if (!b->kinematicMoved || dt <= 0) {
            body->setLinearVelocity(kZero);
            body->setAngularVelocity(kZero);
            body->setInterpolationLinearVelocity(kZero);
            body->setInterpolationAngularVelocity(kZero);
            body->setInterpolationWorldTransform(body->getWorldTransform());
            b->kinematicPrevRot = b->kinematicRot;
            b->kinematicMoved = false;
            b->kinematicSlot = -1;
            continue;
        }
        b->kinematicMoved = false;
        const btTransform& to = body->getWorldTransform();
        btVector3 lin = (to.getOrigin() - body->getInterpolationWorldTransform().getOrigin()) / dt;
        Quat dq = b->kinematicRot * glm::conjugate(b->kinematicPrevRot);
        if (dq.w < 0) dq = -dq;
        Vec3 v(dq.x, dq.y, dq.z);
        float s = glm::length(v);
        // angle = 2 atan(s / w); below a turn of 11 degrees a step the series is exact to 1e-8.
        float x = s / dq.w;
        float angle = x < 0.1f ? 2.0f * x * (1.0f - x * x * (1.0f / 3.0f - x * x * 0.2f)) : 2.0f * std::atan2(s, dq.w);
        Vec3 ang = s > 1e-7f ? v * (angle / (s * dt)) : v * (2.0f / dt);
        body->setLinearVelocity(lin);
        body->setAngularVelocity(ToBt(ang));
        body->setInterpolationLinearVelocity(lin);
        body->setInterpolationAngularVelocity(ToBt(ang));
        body->setInterpolationWorldTransform(to);
        b->kinematicPrevRot = b->kinematicRot;
        b->kinematicSlot = static_cast<int>(keep);
        kinematics[keep++] = b;  // settles to rest at the next step unless it moves again
    }
    kinematics.resize(keep);
}

void PhysicsImpl::Interpolate(const TimeState& time) {
    float alpha = time.fixedDeltaTime > 0 ? static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime) : 1.0f;
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    pending.clear();
    for (Body* b : dynamicBodies) {
        if (!b->interpolationValid || b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate) continue;
        if (b->rigidbody->transform()->version() != b->version) {  // moved by game code: that pose wins
            b->interpolationValid = false;
            continue;
        }
        if (!RigidOf(b)->isActive()) {  // came to rest: settle on the simulated pose
            pending.push_back({b, b->currPos, b->currRot});
            b->interpolationValid = false;
        } else {
            pending.push_back({b, glm::mix(b->prevPos, b->currPos, alpha), glm::slerp(b->prevRot, b->currRot, alpha)});
        }
    }
    WritePoses();
}

}  // namespace engine::detail
