/*
 * StartSlomoBullet fills in the bullet's speed, damage and target before activating both objects,
 * so the bullet's first Update finds complete data. Start then hides the marker and slows time.
 */
#include "combat/SlowMotionBulletHandler.h"

#include "combat/Indicator.h"
#include "combat/slowmobullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {
constexpr float kBulletTimeScale = 0.01f;
}

void SlowMotionBulletHandler::Start() {
    Indicator::HideFirst();
    Time::setTimeScale(kBulletTimeScale);
}

void SlowMotionBulletHandler::StartSlomoBullet(const Damage& d, const Vec3& target, Collider* aimed) {
    slowmobullet* bullet = Slowmobullet.get();
    if (!bullet) return;
    // Game-time speed that covers the distance in `time` real seconds at the 0.01 scale.
    const float flight = bullet->time > 0 ? bullet->time : 1e-3f;
    // For 50 units in 1 second the speed is 5000, which at scale 0.01 gives 50 units per real
    // second. The factor 100 must stay the inverse of kBulletTimeScale.
    bullet->speed = math::Distance(bullet->transform()->position(), target) / flight * 100.0f;
    bullet->BulletData = Damage(d.damage, d.force);
    bullet->target = target;
    bullet->aimedCollider = aimed;
    transform()->LookAt(target);
    gameObject()->SetActive(true);
    setEnabled(true);
    bullet->gameObject()->SetActive(true);
}
