// Ray casts and sphere overlaps. The layer test runs in needsCollision, before any narrow
// phase work, and reads the object's current layer (so re-layering needs no bookkeeping).
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {
namespace {
using detail::Body;
using detail::BodyKind;
using detail::BodyOf;

// Caps what RaySetup lets through, so that an infinite maxDistance still gives Bullet a finite end
// point. Anything farther along the ray than this is not found.
constexpr float kMaxRayLength = 1e5f;

// Shared by the three callbacks below, in two stages: AcceptsObject turns away whole Bullet
// objects before narrow phase work, then Resolve names the collider behind a hit and applies the
// per-child test that the first stage could not.
struct Filter {
    LayerMask mask;
    bool triggers;

    bool Accepts(const Collider* c) const {
        const GameObject* go = c->gameObject();
        // An object being destroyed is skipped even while its body is still in the world.
        return ((mask >> go->layer()) & 1u) != 0 && !go->destroying();
    }
    bool AcceptsObject(const btCollisionObject* o) const {
        const Body* b = BodyOf(o);
        switch (b->kind) {
            case BodyKind::Static: return Accepts(b->collider);
            case BodyKind::Trigger: return triggers && Accepts(b->collider);
            // Children of one body can sit on different layers, so one child is enough to let the
            // body through. Without children its shape is only the placeholder sphere, which no
            // query may hit.
            case BodyKind::Rigid: return !b->children.empty();  // children are tested one by one
        }
        return false;
    }
    // The collider a hit on `o` (compound child `child`) belongs to; null when filtered out.
    Collider* Resolve(const btCollisionObject* o, int child) const {
        const Body* b = BodyOf(o);
        // A static or trigger body has a single collider, which AcceptsObject has already tested.
        if (b->kind != BodyKind::Rigid) return b->collider;
        // RebuildRigid adds shapes to the compound in the order of `children`, so Bullet's child
        // index is an index into that list. The -1 that ChildIndex gives for a hit without shape
        // info ends here.
        if (child < 0 || child >= static_cast<int>(b->children.size())) return nullptr;
        Collider* c = b->children[static_cast<size_t>(child)];
        return Accepts(c) ? c : nullptr;
    }
};

// The ignore-raycast layer is taken out even when the caller's mask names it. OverlapSphere builds
// its filter without this, so it still finds colliders on that layer.
Filter MakeRayFilter(LayerMask mask, QueryTriggers triggers) {
    return {mask & ~Layers::Bit(Layers::kIgnoreRaycast), triggers == QueryTriggers::Collide};
}

// Bullet's default ray-versus-convex test (subsimplex) stops early: it reports hits up to
// centimetres outside boxes and capsules, so a long shot grazing a limb counts. GJK meets the
// shape the simulation uses to well under a millimetre (box edges rounded by their margin).
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

// A box that is an object on its own (walls, crates, the ground: most of what a long ray
// passes) is met by the slab test instead: exact to its sharp edges and far cheaper than a
// convex cast.
bool LoneBox(const btCollisionObject* o) {
    // The kind test also keeps RayBox's cast to btBoxShape valid, together with the shape type: a
    // rigid body carries a compound or its placeholder, never a bare box.
    return BodyOf(o)->kind != BodyKind::Rigid && o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// The entry along from-to before maxFraction; none when the ray starts inside, as for every
// other shape.
bool RayBox(const btCollisionObject* o, const btVector3& from, const btVector3& to, btScalar maxFraction,
            btScalar& fraction, btVector3& normal) {
    const btTransform& pose = o->getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    // `d` is the whole ray in the box's frame, not a unit vector, so the values below are
    // fractions of from-to. With half extent 1 and a ray from x = -5 to x = 5, the x slab gives t0
    // = 0.4 and t1 = 0.6.
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    btScalar enter = 0, exit = maxFraction, sign = 0;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces cannot be divided by `d`: it is either outside the
        // slab for its whole length, a miss, or the slab sets no limit.
        if (btFabs(d[k]) < btScalar(1e-12)) {
            if (btFabs(a[k]) > half[k]) return false;
            continue;
        }
        btScalar t0 = (-half[k] - a[k]) / d[k], t1 = (half[k] - a[k]) / d[k], s = -1;
        // `s` is the sign of the entered face's normal: a ray going up the axis enters through the
        // low face, hence -1, and one going down enters through the high face.
        if (t0 > t1) std::swap(t0, t1), s = 1;
        if (t0 > enter) enter = t0, axis = k, sign = s;
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // No axis means `enter` never rose above 0, so the ray starts inside or on the surface. An
    // entry exactly at maxFraction is refused too, so on a tie the hit already held stays.
    if (axis < 0 || enter >= maxFraction) return false;
    fraction = enter;
    normal = pose.getBasis().getColumn(axis) * sign;
    return true;
}

int ChildIndex(const btCollisionWorld::LocalRayResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
    return inWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

// m_closestHitFraction is the shared state: lone boxes and Bullet's own tests both shorten it, so
// each later test only has to look for something nearer.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    ClosestRay(Filter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) { m_flags = kRayFlags; }
    Filter filter;
    btVector3 from, to;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    // Bullet asks this (const) before its own test of each object; lone boxes are answered here.
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!filter.AcceptsObject(o)) return false;
        if (!LoneBox(o)) return true;
        btScalar f;
        btVector3 n;
        // The cast is sound because Raycast's callback object is not const. Returning false
        // afterwards keeps Bullet from testing the same box again.
        if (RayBox(o, from, to, m_closestHitFraction, f, n)) const_cast<ClosestRay*>(this)->Take(o, f, n);
        return false;
    }
    void Take(const btCollisionObject* o, btScalar f, const btVector3& n) {
        if (Collider* c = filter.Resolve(o, -1)) {
            m_closestHitFraction = f;
            m_collisionObject = o;
            collider = c;
            normal = n;
        }
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.Resolve(r.m_collisionObject, ChildIndex(r));
        // Leaving the fraction as it was means a filtered child does not shorten the ray, so a
        // collider behind it can still be hit.
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = WorldNormal(r, normalInWorld);
        return r.m_hitFraction;
    }
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    AllRays(Filter f, const btVector3& a, const btVector3& b) : filter(f), from(a), to(b) { m_flags = kRayFlags; }
    Filter filter;
    btVector3 from, to;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (!filter.AcceptsObject(o)) return false;
        if (!LoneBox(o)) return true;
        btScalar f;
        btVector3 n;
        // The limit is the full ray, not the closest hit so far, because boxes behind other hits
        // are wanted as well.
        if (RayBox(o, from, to, 1, f, n)) const_cast<AllRays*>(this)->Take(o, f, n);
        return false;
    }
    void Take(const btCollisionObject* o, btScalar f, const btVector3& n) {
        if (Collider* c = filter.Resolve(o, -1)) {
            m_collisionObject = o;
            hits.push_back({c, f, n});
        }
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = filter.Resolve(r.m_collisionObject, ChildIndex(r));
        if (c) {
            m_collisionObject = r.m_collisionObject;
            hits.push_back({c, r.m_hitFraction, WorldNormal(r, normalInWorld)});
        }
        return m_closestHitFraction;  // keep going
    }
};

struct Overlap final : btCollisionWorld::ContactResultCallback {
    Overlap(Filter f, const btCollisionObject* q, std::vector<Collider*>& o) : filter(f), self(q), out(o) {}
    Filter filter;
    const btCollisionObject* self;
    std::vector<Collider*>& out;

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        // The query object carries no Body, so it must be ruled out before AcceptsObject reads
        // one.
        return o != self && filter.AcceptsObject(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;  // near, not touching
        // Bullet may hand over the pair in either order; the collider and child index must both
        // come from the side that is not the query sphere.
        bool selfFirst = w0->getCollisionObject() == self;
        Collider* c = filter.Resolve(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     selfFirst ? index1 : index0);
        // One collider can report several contact points, but is listed once. The search is linear
        // in the number found.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

// Unit direction and clamped length; false for a degenerate ray.
bool RaySetup(const Vec3& direction, float maxDistance, Vec3& dir, float& length) {
    float len2 = glm::dot(direction, direction);
    // Written as negated comparisons so that NaN fails as well as zero and negative values.
    if (!(len2 > 1e-12f) || !(maxDistance > 0)) return false;
    // A direction that is already close to unit length is used as it is, without the root.
    // Otherwise (0, 3, 4) has len2 = 25 and becomes (0, 0.6, 0.8).
    dir = std::abs(len2 - 1.0f) < 1e-6f ? direction : direction / std::sqrt(len2);
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}

void Fill(RaycastHit& hit, Collider* c, const Vec3& origin, const Vec3& dir, float distance, const btVector3& normal) {
    hit.point = origin + dir * distance;
    hit.distance = distance;
    Vec3 n = detail::ToVec(normal);
    float nl = glm::length(n);
    // A zero normal cannot be normalised, so the hit then faces back along the ray.
    hit.normal = nl > 0 ? n / nl : -dir;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // On a rigidbody, `transform` is the body's while `gameObject` stays the collider's own, so
    // the two can belong to different objects.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    hit.gameObject = c->gameObject();
}
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    Vec3 dir;
    float length;
    if (!RaySetup(direction, maxDistance, dir, length)) return false;
    // Must come before rayTest, so that the test sees objects moved since the last sync.
    // Degenerate rays have already returned and cost no sync.
    impl_->Prepare();
    const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * length);
    ClosestRay cb(MakeRayFilter(mask, triggers), from, to);
    impl_->dynamics->rayTest(from, to, cb);
    if (!cb.collider) return false;
    // `dir` has unit length, so the fraction scales straight to distance: 0.25 of a 40 unit ray is
    // 10. On a miss `hit` is left untouched.
    Fill(hit, cb.collider, origin, dir, cb.m_closestHitFraction * length, cb.normal);
    return true;
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                              QueryTriggers triggers, std::vector<RaycastHit>& out) {
    out.clear();
    Vec3 dir;
    float length;
    if (!RaySetup(direction, maxDistance, dir, length)) return;
    impl_->Prepare();
    const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * length);
    AllRays cb(MakeRayFilter(mask, triggers), from, to);
    impl_->dynamics->rayTest(from, to, cb);
    // Hits arrive in the order objects are visited, not by distance. Those at equal fractions keep
    // their arrival order.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    out.resize(cb.hits.size());
    for (size_t i = 0; i < cb.hits.size(); ++i)
        Fill(out[i], cb.hits[i].collider, origin, dir, cb.hits[i].fraction * length, cb.hits[i].normal);
}

void PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    // A negative or NaN radius finds nothing. Zero is allowed and becomes a tiny probe through the
    // minimum below.
    if (!(radius >= 0)) return;
    impl_->Prepare();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Lives on the stack and is never added to the world; contactTest only compares it with the
    // objects that are there.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(centre)));
    Overlap cb({mask, triggers == QueryTriggers::Collide}, &query, out);
    impl_->dynamics->contactTest(&query, cb);
    // The broadphase's order shifts as bodies move and rest; callers get a fixed one.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
}

}  // namespace engine
