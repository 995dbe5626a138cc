#pragma once
// One object in the Bullet world and what it stands for. Internal to the physics module.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PairFilter.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

struct PhysicsImpl;

enum class BodyKind : uint8_t {
    Static,   // one solid collider without a rigidbody
    Trigger,  // one trigger collider; follows its object, also when it rides on a rigidbody
    Rigid,    // a rigidbody; its solid colliders are the children of `compound`
};

// Listens to its watched transform: a move puts it on the list the next sync works through.
struct Body final : TransformListener {
    void TransformMoved() override;

    PhysicsImpl* impl = nullptr;
    BodyKind kind = BodyKind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when kind == Rigid
    std::unique_ptr<btCompoundShape> compound;  // Rigid only
    std::unique_ptr<btCollisionShape> placeholder;  // Rigid with no collider: a point mass
    Collider* collider = nullptr;    // Static, Trigger
    Rigidbody* rigidbody = nullptr;  // Rigid: the owner; Trigger: the body it rides on, or null
    std::vector<Collider*> children;  // Rigid: compound child i is children[i]
    std::vector<Body*> triggers;      // Rigid: the trigger bodies riding on it
    size_t slot = 0;                  // index in PhysicsImpl::bodies
    // Indices in PhysicsImpl's lists (-1: not on it): moved since the last sync; dynamic and in
    // the world; kinematic with a move or a velocity to settle at the next step.
    int movedSlot = -1, dynamicSlot = -1, kinematicSlot = -1;
    bool kinematicMoved = false;      // its pose was set since the last step
    uint64_t version = UINT64_MAX;    // transform version last read or written
    bool inWorld = false;
    const Transform* watched = nullptr;  // the transform whose version `version` follows
    bool foreignChildren = false;     // Rigid: some child collider sits on another object
    LayerMask layers = 0;             // broadphase group while in the world: its colliders' layers
    PairClass pairClass = PairClass::Static;
    // Static, trigger and kinematic bodies: the padded bounds last given to the broadphase. A
    // move that stays inside them leaves the broadphase alone.
    bool hasBounds = false;
    btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    // The shape's bounds in its own frame (margin included), so that a move needs no visit to
    // the shape. Taken when the shape is set (NoteShape).
    btVector3 localCentre{0, 0, 0}, localHalf{0, 0, 0};
    // Padding of the bounds, as a share of their size: it doubles (up to the whole size) when a
    // body leaves its bounds again soon after the last update, as a swinging limb or a walker
    // does, and falls back after a while at rest.
    float padShare = 0.25f;
    uint64_t boundsFrame = 0;  // frame of the last broadphase update
    bool dirty = false;               // Rigid: compound to rebuild (out of the world meanwhile)

    // Rigid only.
    Quat kinematicRot{1, 0, 0, 0}, kinematicPrevRot{1, 0, 0, 0};  // kinematic: now, at the last step
    Vec3 com{0.0f};              // centre of mass from the object's origin, in its rotated frame
    Vec3 preStepVelocity{0.0f};  // for contact reports: velocity before the solver changed it
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1, 0, 0, 0};
    bool interpolationValid = false;
    Vec3 prevPos{0.0f}, currPos{0.0f};
    Quat prevRot{1, 0, 0, 0}, currRot{1, 0, 0, 0};
};

inline Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

}  // namespace engine::detail
