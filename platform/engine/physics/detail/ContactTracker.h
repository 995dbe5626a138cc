#pragma once
// Turns Bullet's contact manifolds into enter/exit calls. Two colliders touch while any
// manifold between them holds a point; a pair that starts touching gives one enter call, one
// that stops gives a trigger exit. Calls are collected after a step and made later, by handle,
// so no game code runs inside the step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine::detail {

class ContactTracker {
public:
    void Collect(btDispatcher& dispatcher);
    void Dispatch();
    // `c` left the simulation: its pairs end without calls (re-entering gives a new enter).
    void Forget(const Collider* c);
    void Clear();

private:
    enum class EventType : uint8_t { CollisionEnter, TriggerEnter, TriggerExit };
    struct Pair {
        ObjectId a, b;  // a has the lower slot index
        bool trigger = false;
        int event = -1;  // index into pending_ while being collected
    };
    struct Event {
        EventType type;
        Ref<Collider> a, b;
        std::vector<ContactPoint> contacts;  // seen from a: normals point from b to a
        Vec3 relativeVelocity{0.0f};         // a minus b
        Vec3 impulse{0.0f};                  // on a
    };

    static Collision MakeCollision(const Event& e, Collider* self, Collider* other, bool selfIsA);
    template <typename Fn>
    static void Deliver(Collider* self, Collider* other, Fn&& fn);

    std::unordered_map<uint64_t, Pair> touching_, next_;
    std::vector<Event> pending_;
    std::vector<uint64_t> ended_;
};

}  // namespace engine::detail
