#pragma once
// The physics service (World::AddService). Owns the Bullet world and runs it:
//   before each fixed step: static and kinematic colliders take their objects' poses;
//   the step (fixed 0.02 s of game time, from OnPhysicsStep);
//   after it: dynamic bodies write their poses back, new and ended contacts are collected;
//   OnPhysicsCallbacks: the collected enter/exit calls are made, each handle looked up again.
// Colliders and rigidbodies enter and leave the simulation with their OnEnable/OnDisable, so a
// deactivated or destroyed object is gone from the next query. Objects that were active before
// the service was added are picked up on its first use.
//
// Queries are normally made through engine/physics/Physics.h.
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/World.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct PhysicsImpl;
}

// Whether queries report trigger colliders. They do by default.
enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The service of `world`, or null when it runs without physics.
    static PhysicsWorld* Of(World& world) { return world.GetService<PhysicsWorld>(); }

    void OnPhysicsStep(World& world, float dt) override;
    void OnPhysicsCallbacks(World& world) override;
    void OnAnimate(World& world, float dt) override;

    // Queries; contracts in engine/physics/Physics.h.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                    QueryTriggers triggers, std::vector<RaycastHit>& out);
    void OverlapSphere(const Vec3& centre, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<Collider*>& out);

    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    // Takes moved transforms into the simulation now. Queries do this by themselves once per
    // frame and after every step; call it when a query must see a move made earlier this frame.
    void SyncTransforms();
    // Queries prepared so far: each takes moved transforms in first, which a query between two
    // frames does at a moment of its own. A replay repeats that preparation where one was made.
    uint64_t queryCount() const;
    void PrepareQuery();

    // Which layers make contacts (see CollisionMatrix.h). `owner`, when given, is the settings
    // component that set it: its release restores the defaults unless another one took over.
    const CollisionMatrix& collisionMatrix() const;
    void setCollisionMatrix(const CollisionMatrix& m, const void* owner = nullptr);
    void ReleaseCollisionMatrix(const void* owner);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !collisionMatrix().Collides(a, b); }
    void setContactPairsMode(ContactPairsMode mode);

    // Number of bodies in the Bullet world (static colliders, triggers, rigidbodies).
    size_t bodyCount() const;
    // Number of distinct collision shapes the colliders in the simulation use (equal shapes are
    // shared).
    size_t shapeCount() const;
    // The Bullet world itself, for benchmarks that compare against raw Bullet calls.
    btDiscreteDynamicsWorld& bulletWorld();

    // Called by Collider and Rigidbody; not for game code.
    void Bind(World& world);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderChanged(Collider* c, bool triggerChanged);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    void RigidbodyChanged(Rigidbody* rb);

private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace engine
