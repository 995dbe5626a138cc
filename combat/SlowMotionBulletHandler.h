#pragma once
// Starts the slow-motion bullet camera on the last kill of a marked mission. Its object and the
// bullet's stay switched off until the launch; becoming active drops the time scale to 0.01.
#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

class slowmobullet;

class SlowMotionBulletHandler : public engine::Component {
public:
    engine::Ref<slowmobullet> Slowmobullet;

    void Start() override;
    // `aimed`: the collider the shot hit, for a target whose kill switched its colliders off.
    void StartSlomoBullet(const Damage& d, const engine::Vec3& target, engine::Collider* aimed = nullptr);
};
