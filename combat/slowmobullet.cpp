/*
 * Update moves the bullet towards its target and tests the path of each frame for a contact.
 * OnContact then handles the impact once: it restores the time scale, picks effects and mission
 * results by the struck object's tag, and destroys the bullet. The handler must set the target and
 * speed beforehand, as a zero target keeps the bullet still.
 */
#include "combat/slowmobullet.h"

#include "combat/Blast.h"
#include "combat/CombatPeers.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;
namespace peers = combat::peers;

namespace {
// An aim point lies on a surface: arriving there touches it.
constexpr float kContactSkin = 0.05f;
constexpr float kBreakAwayDistance = 3.0f;
}

void slowmobullet::Update() {
    if (hit_ || glm::dot(target, target) < 1e-10f) return;
    Transform* t = transform();
    const Vec3 from = t->position();
    if (math::Distance(from, target) < kBreakAwayDistance && !brokeAway_) {
        brokeAway_ = true;
        if (GameObject* cam = CameraObj.get()) {
            // Once detached, the camera no longer moves with the bullet and is not destroyed along
            // with it.
            cam->transform()->SetParent(nullptr);
            cam->transform()->LookAt(target);
        }
        // Set before dt is computed, so this same frame already flies at full scale. A speed of
        // 5000 then covers the last 3 units in 0.0006 seconds, which is why contact is tested
        // along the path and not only at its end.
        Time::setTimeScale(1.0f);
    }
    // The scale in force now: the frame's game time was taken before the launch dropped it to
    // 0.01, and would fly the whole way in the first frame.
    const float dt = Time::unscaledDeltaTime() * Time::timeScale();
    const Vec3 to = math::MoveTowards(from, target, speed * dt);
    t->setPosition(to);
    RaycastHit hit;
    const float step = math::Distance(from, to);
    if (step > 0 && Physics::Raycast(from, to - from, hit, step + kContactSkin, Layers::kDefaultRaycast, QueryTriggers::Ignore)) {
        OnContact(*hit.collider, hit.point);
        return;
    }
    Collider* aimed = aimedCollider.get();
    if (to == target && aimed && !aimed->gameObject()->destroying()) OnContact(*aimed, target);
}

void slowmobullet::OnContact(Collider& collider, const Vec3& point) {
    if (hit_) return;
    // Set first, so that a further contact before the object is gone cannot deal damage twice.
    hit_ = true;
    GameObject& obj = *collider.gameObject();
    Log::Info("Give Damage {SlowMo Bullet} :- " + obj.name());
    // An obstacle can stop the bullet before the break-away distance, with time still slowed.
    Time::setTimeScale(1.0f);
    if (!BloodImpact.empty()) {
        // Range leaves out its upper bound: three effects give index 0, 1 or 2.
        const TemplateRef& fx = BloodImpact[static_cast<size_t>(Random::Range(0, static_cast<int>(BloodImpact.size())))];
        if (fx) world().Instantiate(fx, point, Quat{1, 0, 0, 0});
    }
    if (obj.CompareTag("EnemyBody") || obj.CompareTag("EnemyHead")) {
        if (obj.CompareTag("EnemyHead")) IsHeadShot = true;
        peers::HitTargetCharacters(obj, true);
        peers::ApplyBodyPartDamage(obj, BulletData.damage, BulletData.force, false);
        peers::HitVehicles(obj, BulletData.damage);
    }
    if (obj.CompareTag("NPC")) {
        peers::HitTargetCharacters(obj, false);
        peers::HitGroupManagers(obj);
    }
    if (obj.CompareTag("Explosive")) combat::ExplodeHazards(obj);
    if (obj.CompareTag("MissionFailed")) {
        if (auto* anim = obj.GetComponent<Animator>()) anim->SetBool("Dead", true);
        // The mission's result is decided here only if the level-two scenario did not start.
        if (!peers::StartLevelTwoScenario()) {
            if (peers::TrickyMission()) peers::MissionComplete();
            else peers::MissionFailed();
        }
    }
    if (IsHeadShot) peers::ShowHeadShot();
    if (Barrel) Barrel->SetActive(false);
    world().Destroy(gameObject());
}
