#pragma once
// The tracer of a sniper or rifle shot. The shot's ray has already dealt the damage; the tracer
// only flies to the aim point, counts a head shot when it strikes a head, and the first one of a
// mission alerts the level.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

class RifleBulletScript : public engine::Component {
public:
    engine::Vec3 target{0.0f};
    float speed = 300.0f;       // units per game second; sniper tracers get 1000 from the firing system
    float DestroyTime = 1.0f;   // game seconds
    bool IsHeadShot = false;
    // The collider the shot's ray hit. A kill switches a soldier's colliders off before his
    // tracer arrives, so arriving at the aim point counts as striking it while it still exists.
    engine::Ref<engine::Collider> aimedCollider;

    void Awake() override;
    void Update() override;

    // What the tracer struck; it is destroyed whatever it was.
    void OnContact(engine::Collider& collider);

private:
    bool struck_ = false;
};
