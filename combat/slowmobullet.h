#pragma once
// The bullet of the slow-motion bullet camera: flies to the aim point at the 0.01 time scale,
// lets its camera break away within 3 units (back at normal speed) and hits what it touches as
// a shot would: damage, one blood effect, head shot.
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Collider;
}

class slowmobullet : public engine::Component {
public:
    float time = 1.0f;     // real seconds of flight at the 0.01 time scale
    float speed = 100.0f;  // computed at launch
    engine::Vec3 target{0.0f};  // zero: not launched
    engine::Ref<engine::GameObject> CameraObj;  // child of the bullet until the break-away
    engine::Ref<engine::GameObject> Barrel;     // bullet model, hidden on impact
    std::vector<engine::TemplateRef> BloodImpact;
    Damage BulletData;
    bool IsHeadShot = false;
    // What the shot's ray hit: the kill has switched a soldier's colliders off, so arriving at
    // the aim point counts as touching it.
    engine::Ref<engine::Collider> aimedCollider;

    void Update() override;
    void OnContact(engine::Collider& collider, const engine::Vec3& point);

private:
    bool brokeAway_ = false;
    bool hit_ = false;
};
