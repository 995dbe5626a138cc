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
bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}
}  // namespace

btTransform PhysicsImpl::ColliderPose(const Collider* c) {
    const Transform* t = c->transform();
    Quat r = t->rotation();
    return ToBt(t->position() + r * (c->localCenter() * t->lossyScale()), r);
}

btTransform PhysicsImpl::RigidPose(const Body* b, const Vec3& pos, const Quat& rot) {
    return ToBt(pos + rot * b->com, rot);
}

btTransform PhysicsImpl::ChildPose(const Collider* c, const Vec3& rbPos, const Quat& rbInvRot) {
    const Transform* t = c->transform();
    Quat r = t->rotation();
    Vec3 centre = t->position() + r * (c->localCenter() * t->lossyScale());
    return ToBt(rbInvRot * (centre - rbPos), glm::normalize(rbInvRot * r));
}

void PhysicsImpl::Prepare() {
    ++queries;
    if (needSync || !world || world->time().frameCount != syncedFrame) Sync();
    else FlushDirty();
}

void PhysicsImpl::Sync() {
    needSync = false;
    if (world) syncedFrame = world->time().frameCount;
    checkLayers = layerChangesSeen != Layers::ChangeCount();
    layerChangesSeen = Layers::ChangeCount();
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(bodies[i].get());
    if (!rehome.empty()) {
        std::vector<Collider*> list;
        list.swap(rehome);
        for (Collider* c : list) {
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
            if (b->inWorld) {
                if (rb->isKinematic()) UpdateBounds(b);
                else dynamics->updateSingleAabb(body);
            }
        }
    }
}

// Bodies moved by game code get bounds padded by a quarter of their size (at least 0.1), and
// the broadphase hears of a move only when the tight bounds leave the padded ones: a soldier
// turning on the spot or a door swinging slowly costs no tree update most frames.
void PhysicsImpl::UpdateBounds(Body* b) {
    btCollisionObject* o = b->object.get();
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (b->hasBounds && b->boundsMin.x() <= lo.x() && b->boundsMin.y() <= lo.y() && b->boundsMin.z() <= lo.z() &&
        hi.x() <= b->boundsMax.x() && hi.y() <= b->boundsMax.y() && hi.z() <= b->boundsMax.z())
        return;
    btVector3 pad = (hi - lo) * 0.25f;
    pad.setMax(btVector3(0.1f, 0.1f, 0.1f));
    b->boundsMin = lo - pad;
    b->boundsMax = hi + pad;
    b->hasBounds = true;
    broadphase->setAabb(o->getBroadphaseHandle(), b->boundsMin, b->boundsMax, dispatcher.get());
}

void PhysicsImpl::WriteBack() {
    pending.clear();
    for (auto& owned : bodies) {
        Body* b = owned.get();
        if (b->kind != BodyKind::Rigid || b->dirty || !b->inWorld || b->rigidbody->isKinematic()) continue;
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
    for (auto& w : pending) w.body->version = w.body->rigidbody->transform()->version();
    pending.clear();
}

void PhysicsImpl::BeforeStep() {
    for (auto& owned : bodies) {
        Body* b = owned.get();
        if (b->kind != BodyKind::Rigid || b->rigidbody->isKinematic()) continue;
        btRigidBody* body = RigidOf(b);
        b->preStepVelocity = ToVec(body->getLinearVelocity());
        if (b->rigidbody->interpolation() == RigidbodyInterpolation::Interpolate) {
            const btTransform& tr = body->getWorldTransform();
            b->prevRot = ToQuat(tr.getRotation());
            b->prevPos = ToVec(tr.getOrigin()) - b->prevRot * b->com;
        }
    }
}

void PhysicsImpl::Interpolate(const TimeState& time) {
    float alpha = time.fixedDeltaTime > 0 ? static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime) : 1.0f;
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    pending.clear();
    for (auto& owned : bodies) {
        Body* b = owned.get();
        if (b->kind != BodyKind::Rigid || !b->interpolationValid || b->dirty || b->rigidbody->isKinematic() ||
            b->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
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
