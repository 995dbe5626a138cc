#pragma once
// The state behind PhysicsWorld. Internal to the physics module.
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/ShapeCache.h"

namespace engine::detail {

struct PhysicsImpl {
    explicit PhysicsImpl(PhysicsWorld* self);
    ~PhysicsImpl();

    // Structure.
    void Scan(World& w);
    Rigidbody* OwnerFor(const Collider* c) const;
    void IndexRigid(const GameObject* obj);
    static Rigidbody* CurrentOwner(const Collider* c);
    void Attach(Collider* c);
    void Detach(Collider* c);
    void AttachRigid(Rigidbody* rb);
    void DetachRigid(Rigidbody* rb);
    Body* NewBody(BodyKind kind);
    void DeleteBody(Body* b);
    void AddToWorld(Body* b);
    void RemoveFromWorld(Body* b);
    LayerMask LayersOf(const Body* b) const;
    PairClass ClassOf(const Body* b) const;
    // Matrix or mode changed: every body takes its new group and mask, its old pairs dropped.
    void Refilter();
    void MarkDirty(Body* b);
    void FlushDirty();
    void RebuildRigid(Body* b);
    void ConfigureRigid(Body* b);
    void EnsureShape(Collider* c);
    static void DropShape(Collider* c);
    void Reconfigure(Rigidbody* rb);  // after a property change
    static bool Usable(const Collider* c);
    static bool Usable(const Rigidbody* rb);

    // Poses.
    static btTransform ColliderPose(const Collider* c);
    static btTransform RigidPose(const Body* b, const Vec3& pos, const Quat& rot);
    static btTransform ChildPose(const Collider* c, const Vec3& rbPos, const Quat& rbInvRot);
    void Sync();
    void SyncBody(Body* b);
    // Lists that keep the per-step work to the bodies that need it.
    void QueueMoved(Body* b);
    static void WatchChild(Collider* c, Body* b);  // a collider on a child object of b
    static void UnwatchChild(Collider* c);
    void QueueKinematic(Body* b);
    // Kinematic bodies moved since the last step get the velocity of the move; those that
    // stood still since get none.
    void SettleKinematics(float dt);
    // New bounds for a body the sync moved.
    void UpdateBounds(Body* b);
    static void NoteShape(Body* b);
    void BeforeStep(float dt);  // velocities for contact reports, poses for interpolation
    void WriteBack();
    void WritePoses();
    void Interpolate(const TimeState& time);
    // Before a query: sync when something may have moved since the last sync.
    void Prepare();

    static float BulletDamping(float drag);
    static btRigidBody* RigidOf(const Body* b) { return static_cast<btRigidBody*>(b->object.get()); }

    PhysicsWorld* owner;
    World* world = nullptr;
    bool scanned = false;
    uint64_t queries = 0;  // Prepare calls
    uint64_t layerChangesSeen = UINT64_MAX;  // Layers::ChangeCount() at the last layer check
    bool checkLayers = true;                 // during a sync: some object changed layer
    btVector3 gravity{0, -9.81f, 0};

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> dynamics;
    CollisionMatrix matrix;
    const void* matrixOwner = nullptr;
    PairFilter pairFilter{matrix.contactPairsMode};
    ShapeCache shapes;

    std::vector<std::unique_ptr<Body>> bodies;
    // Objects whose rigidbody has a body, so that finding a collider's owner costs the depth of
    // its hierarchy, not the number of components on the way (thousands of colliders on one object).
    std::unordered_map<const GameObject*, Rigidbody*> rigidOnObject;
    std::vector<Body*> dirtyBodies;
    std::vector<Body*> moved;          // transform moved since the last sync (null: gone since)
    std::vector<Body*> dynamicBodies;  // dynamic rigid bodies in the world
    std::vector<Body*> kinematics;     // kinematic bodies to settle at the next step
    std::vector<Collider*> rehome;  // colliders to re-attach after a sync pass
    struct PoseWrite {
        Body* body;
        Vec3 pos;
        Quat rot;
        int depth = 0;
    };
    std::vector<PoseWrite> pending;  // poses to write to transforms, reused
    ContactTracker contacts;
};

}  // namespace engine::detail
