#pragma once
// What a ray cast reports. The pointers are valid for the current frame only: keep Ref<T>
// handles, never these pointers, across frames.
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};      // unit length, facing the ray's origin side of the surface
    float distance = 0;     // from the ray's origin along its (normalised) direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider rides on, or null
    Transform* transform = nullptr;  // the rigidbody's transform when there is one, else the collider's
    GameObject* gameObject = nullptr;  // the collider's object
};

}  // namespace engine
