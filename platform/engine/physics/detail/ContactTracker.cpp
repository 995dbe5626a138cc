/*
 * Compares the collider pairs touching after a step with those of the step before and queues the
 * differences as events. Collect fills next_ from Bullet's manifolds, adds enter events for new
 * pairs and exit events for ended trigger pairs, then makes next_ the touching set. Dispatch later
 * resolves the handles and calls the components on both sides. Collect must see each step's
 * manifolds once, since it relies on the previous result.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {
// The order matters: indices 3 and 7 give a different key from 7 and 3, so callers pass the lower
// index first.
uint64_t Key(ObjectId a, ObjectId b) { return (static_cast<uint64_t>(a.index) << 32) | b.index; }

Collider* ColliderAt(const Body* b, int index) {
    if (b->kind != BodyKind::Rigid) return b->collider;
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(index)];
    // An index outside the child list is still clear when the body has a single child. With
    // several children the collider is unknown, and the null makes Collect skip the point.
    return b->children.size() == 1 ? b->children[0] : nullptr;
}

// Velocity used for contact reports: dynamic bodies before the solver acted, kinematic ones as
// derived from their move this step.
Vec3 ContactVelocity(const Body* b) {
    if (b->kind != BodyKind::Rigid) return Vec3(0.0f);
    auto* body = static_cast<const btRigidBody*>(b->object.get());
    if (b->rigidbody->isKinematic()) return ToVec(body->getLinearVelocity());
    return b->preStepVelocity;
}
}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    next_.clear();
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const Body* b0 = BodyOf(m->getBody0());
        const Body* b1 = BodyOf(m->getBody1());
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderAt(b0, pt.m_index0);
            Collider* c1 = ColliderAt(b1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Rigidbody* r0 = c0->attachedRigidbody();
            if (r0 && r0 == c1->attachedRigidbody()) continue;  // parts of one body
            // Bullet may list the two bodies in either order. Putting the lower index first gives
            // the pair the same key in each step: colliders 7 and 3 are stored as a = 3, b = 7.
            bool swap = c1->id().index < c0->id().index;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            uint64_t key = Key(a->id(), b->id());
            // A pair can have several points, in one manifold or in several. They share this
            // entry, so only the first one can raise an event.
            auto [it, inserted] = next_.try_emplace(key);
            Pair& pair = it->second;
            if (inserted) {
                pair.a = a->id();
                pair.b = b->id();
                pair.trigger = a->isTrigger() || b->isTrigger();
                // Stays -1 for a pair that was already touching, which makes its points pass
                // without being recorded.
                pair.event = -1;
                if (!touching_.count(key)) {
                    pair.event = static_cast<int>(pending_.size());
                    Event e;
                    e.type = pair.trigger ? EventType::TriggerEnter : EventType::CollisionEnter;
                    e.a = a;
                    e.b = b;
                    Vec3 v0 = ContactVelocity(b0), v1 = ContactVelocity(b1);
                    // v0 belongs to c0, so the difference is turned round when c0 became b.
                    e.relativeVelocity = swap ? v1 - v0 : v0 - v1;
                    pending_.push_back(std::move(e));
                }
            }
            // Contact points are gathered only for solid pairs that began touching in this step.
            if (pair.event < 0 || pair.trigger) continue;
            // Bullet's normal points from body 1 to body 0; ours from b to a.
            Event& e = pending_[static_cast<size_t>(pair.event)];
            Vec3 normal = ToVec(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            ContactPoint cp;
            // Bullet gives one point on each surface; the middle of the two is reported.
            cp.point = ToVec((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = normal;
            cp.separation = pt.getDistance();
            e.contacts.push_back(cp);
            // Adds up the normal impulses of the points, without friction. Impulses of 3 and 2
            // along (0, 1, 0) give (0, 5, 0).
            e.impulse += normal * pt.getAppliedImpulse();
        }
    }
    ended_.clear();
    // Solid pairs end silently; only trigger pairs have an exit call.
    for (const auto& [key, pair] : touching_)
        if (!next_.count(key) && pair.trigger) ended_.push_back(key);
    // The map has no defined order, so sorting the keys makes the order of exit calls repeatable.
    std::sort(ended_.begin(), ended_.end());
    for (uint64_t key : ended_) {
        const Pair& pair = touching_.at(key);
        Event e;
        e.type = EventType::TriggerExit;
        // A pair holds ids only, and its colliders may be gone by now. Dispatch skips an event
        // when either handle yields null.
        e.a = static_cast<Collider*>(Object::Resolve(pair.a));
        e.b = static_cast<Collider*>(Object::Resolve(pair.b));
        pending_.push_back(std::move(e));
    }
    // The old set stays in next_ until the next Collect clears it. The event indices carried along
    // are not read again, so emptying pending_ does no harm.
    touching_.swap(next_);
}

// Only the touching set is edited. Events already queued stay there and are checked by Dispatch.
void ContactTracker::Forget(const Collider* c) {
    ObjectId id = c->id();
    std::erase_if(touching_, [&](const auto& kv) { return kv.second.a == id || kv.second.b == id; });
}

void ContactTracker::Clear() {
    touching_.clear();
    next_.clear();
    pending_.clear();
}

Collision ContactTracker::MakeCollision(const Event& e, Collider* self, Collider* other, bool selfIsA) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
    col.gameObject = other->gameObject();
    // Events are recorded as seen from a. For b the velocity, impulse and normals are negated: (0,
    // -5, 0) for a becomes (0, 5, 0) for b.
    float sign = selfIsA ? 1.0f : -1.0f;
    col.relativeVelocity = e.relativeVelocity * sign;
    col.impulse = e.impulse * sign;
    col.contacts = e.contacts;
    for (auto& cp : col.contacts) {
        cp.normal *= sign;
        cp.thisCollider = self;
        cp.otherCollider = other;
    }
    return col;
}

// Calls `fn` on every enabled component of the collider's object and, when the collider rides
// on a rigidbody elsewhere, of the rigidbody's object. Everything is looked up again per call:
// an earlier callback may have switched things off.
template <typename Fn>
void ContactTracker::Deliver(Collider* self, Collider* other, Fn&& fn) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* targets[2] = {self->gameObject(), nullptr};
    // The body's object is added only when it differs from the collider's own, so no component is
    // called twice for one event.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
    std::vector<Ref<Component>> receivers;
    for (GameObject* obj : targets) {
        if (!obj || !obj->activeInHierarchy() || obj->destroying()) continue;
        receivers.clear();
        // Handles are copied before the first call because a callback may add or remove
        // components, which would upset a walk over the live list.
        for (const auto& comp : obj->components()) receivers.emplace_back(comp.get());
        for (auto& ref : receivers) {
            Component* comp = ref.get();
            Collider* o = otherRef.get();
            // Returns rather than skips, so the rigidbody's object gets no call either once a
            // collider is gone.
            if (!o || !o->inSimulation() || !selfRef.get()) return;
            if (comp && comp->isActiveAndEnabled()) fn(*comp, o);
        }
    }
}

void ContactTracker::Dispatch() {
    if (pending_.empty()) return;
    std::vector<Event> events;
    // Taking the queue out first means that callbacks reaching this tracker cannot alter the list
    // being walked.
    events.swap(pending_);
    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // Applies to exits as well: a queued exit is dropped when either collider has left the
        // simulation.
        if (!a || !b || !a->inSimulation() || !b->inSimulation()) continue;
        switch (e.type) {
            case EventType::CollisionEnter: {
                Collision ca = MakeCollision(e, a, b, true);
                Deliver(a, b, [&](Component& c, Collider*) { c.OnCollisionEnter(ca); });
                // The callbacks on a's side may have destroyed or disabled either collider, so the
                // old pointers must not be used for b's side.
                a = e.a.get();
                b = e.b.get();
                if (!a || !b || !a->inSimulation() || !b->inSimulation()) break;
                Collision cb = MakeCollision(e, b, a, false);
                Deliver(b, a, [&](Component& c, Collider*) { c.OnCollisionEnter(cb); });
                break;
            }
            case EventType::TriggerEnter:
                Deliver(a, b, [](Component& c, Collider* o) { c.OnTriggerEnter(o); });
                if ((a = e.a.get()) && (b = e.b.get()) && a->inSimulation())
                    Deliver(b, a, [](Component& c, Collider* o) { c.OnTriggerEnter(o); });
                break;
            case EventType::TriggerExit:
                Deliver(a, b, [](Component& c, Collider* o) { c.OnTriggerExit(o); });
                if ((a = e.a.get()) && (b = e.b.get()) && a->inSimulation())
                    Deliver(b, a, [](Component& c, Collider* o) { c.OnTriggerExit(o); });
                break;
        }
    }
}

}  // namespace engine::detail
