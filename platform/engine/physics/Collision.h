#pragma once
// Contact data handed to OnCollisionEnter. Seen from the receiving side: `collider` is the
// other collider, normals point from the other collider towards this one. Pointers are valid
// during the callback only.
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other's rigidbody, or null
    Transform* transform = nullptr;    // the other's rigidbody transform, else its collider's
    GameObject* gameObject = nullptr;  // the other collider's object
    std::vector<ContactPoint> contacts;  // at least one
    Vec3 relativeVelocity{0.0f};       // this body's velocity minus the other's, before the step
    Vec3 impulse{0.0f};                // total impulse the solver applied to this side

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
