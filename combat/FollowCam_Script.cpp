#include "combat/FollowCam_Script.h"

#include <limits>

#include "combat/Explosive_script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
constexpr float kArrived = 1e-3f;
}

void FollowCam_Script::Update() {
    if (glm::dot(target, target) < 1e-10f) return;
    Transform* t = transform();
    if (!speedSet) {
        float dist = math::Distance(t->position(), target);
        // No flight time means arriving at once (and never a 0/0 speed).
        speed = time > 0.0f ? dist / time : std::numeric_limits<float>::infinity();
        speedSet = true;
        t->SetParent(nullptr);
    }
    if (math::Distance(t->position(), target) >= stopDistance) {
        t->setPosition(math::MoveTowards(t->position(), target, speed * Time::deltaTime()));
    } else if (!exploded_) {
        // Once: staying within the stop distance must not multiply blasts.
        if (auto* charge = GetComponent<Explosive_script>()) {
            charge->ExplodeObject();
            exploded_ = true;
        }
    }
    // On arrival the leftover offset is rounding noise: keep the facing of the flight.
    if (math::Distance(t->position(), target) > kArrived) t->LookAt(target);
}
