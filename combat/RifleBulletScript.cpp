#include "combat/RifleBulletScript.h"

#include "combat/CombatPeers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {
// An aim point lies on a surface: arriving there touches it.
constexpr float kContactSkin = 0.05f;
}  // namespace

void RifleBulletScript::Awake() {
    world().Destroy(gameObject(), DestroyTime);
    combat::peers::AlertLevelOnce();
}

void RifleBulletScript::Update() {
    if (struck_) return;
    Transform* t = transform();
    const Vec3 from = t->position();
    const Vec3 to = math::MoveTowards(from, target, speed * Time::deltaTime());
    t->setPosition(to);
    // At tracer speed a frame covers metres: the path swept this frame is the contact test.
    RaycastHit hit;
    const float step = math::Distance(from, to);
    if (step > 0 && Physics::Raycast(from, to - from, hit, step + kContactSkin, Layers::kDefaultRaycast, QueryTriggers::Ignore)) {
        OnContact(*hit.collider);
        return;
    }
    Collider* aimed = aimedCollider.get();
    if (to == target && aimed && !aimed->gameObject()->destroying()) OnContact(*aimed);
}

void RifleBulletScript::OnContact(Collider& collider) {
    if (struck_) return;
    struck_ = true;
    if (collider.CompareTag("EnemyHead")) {
        IsHeadShot = true;
        combat::peers::ShowHeadShot();
    }
    world().Destroy(gameObject());
}
