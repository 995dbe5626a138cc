/*
 * Free functions that keep no state of their own: they answer mission questions, pace and fire
 * shots, show damage, throw wreck pieces and turn objects. Both mission questions go through
 * Controller(), so a scene without a controller reads as neither started nor over. References are
 * resolved at the moment of use and null ones skipped, so callers can pass unset fields straight
 * in.
 */
#include "enemies/EnemyShared.h"

#include "enemies/AiBulletScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/MainMenuHnadler.h"
#include "frontend/SoundManagerScript.h"
#include "mission/GameSceneData_Script.h"

namespace enemies {

namespace {
// Remaining health as a share of the maximum, inclusive: a stage opens at or below its value.
// EnterDamageStage tests them from lowest to highest.
constexpr float kStage3 = 0.2f;
constexpr float kStage2 = 0.5f;
constexpr float kStage1 = 0.8f;
}  // namespace

GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }

bool MissionOver() {
    GameSceneData_Script* c = Controller();
    return c && c->MissionOver;
}

bool GamePlayStarted() {
    GameSceneData_Script* c = Controller();
    if (!c) return false;
    const MainMenuHnadler* menu = c->mainMenu.get();
    return menu && menu->StartGamePlay;
}

float GameClock() { return static_cast<float>(engine::Time::time()); }

// The deadline is a point on the game clock, not a countdown. It stays due once reached, so the
// caller must move it forward after each shot: at clock 10 with a rate of 1, the next deadline is
// 11.
bool ShotDue(bool canShoot, float attackTimeDelay) { return canShoot && attackTimeDelay <= GameClock(); }

engine::GameObject* FireEnemyBullet(const engine::TemplateRef& projectile, engine::Transform* spawn,
                                    engine::Transform* fallback, engine::Transform* target) {
    if (!projectile) return nullptr;
    // The chosen transform gives the rotation as well as the position, so the fallback also
    // decides which way the bullet starts out facing.
    engine::Transform* at = spawn ? spawn : fallback;
    if (!at) return nullptr;
    engine::GameObject* bullet = engine::World::current().Instantiate(projectile, at->position(), at->rotation());
    // A template without AiBulletScript still yields its object; it just gets no target.
    if (bullet)
        if (auto* b = bullet->GetComponent<AiBulletScript>()) b->targetTransform = target;
    return bullet;
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* o = obj.get()) o->SetActive(on);
}

bool ActiveSelf(const engine::Ref<engine::GameObject>& obj) {
    const engine::GameObject* o = obj.get();
    return o && o->activeSelf();
}

void EnterDamageStage(float ratio, const engine::Ref<engine::GameObject>& hurt1,
                      const engine::Ref<engine::GameObject>& hurt2, const engine::Ref<engine::GameObject>& hurt3,
                      engine::Animator* animator) {
    // A missing effect object counts as already shown: nothing to switch on.
    auto enter = [&](const engine::Ref<engine::GameObject>& stage, float at) {
        engine::GameObject* o = stage.get();
        // The object's own active flag is the record of whether a stage was shown, so no separate
        // counter is kept. It also means the hurt trigger fires on entering a stage, not on hits
        // between two stages.
        if (!o || o->activeSelf() || ratio > at) return false;
        o->SetActive(true);
        if (animator) animator->SetTrigger("IsHurt");
        return true;
    };
    // Returning after the first success keeps it to one stage per hit. A drop from full health to
    // 0.15 shows stage 3 and skips the others; a further hit at 0.10 finds stage 3 active, falls
    // through and shows stage 2.
    if (enter(hurt3, kStage3)) return;
    if (enter(hurt2, kStage2)) return;
    enter(hurt1, kStage1);
}

void MoveOutOfRayCasts(engine::GameObject& obj, bool untag) {
    obj.setLayer(engine::Layers::kIgnoreRaycast);
    if (untag) obj.setTag("Untagged");
}

void ThrowParts(const std::vector<engine::Ref<engine::Rigidbody>>& parts, float force, const engine::Vec3& centre,
                float radius, bool onlyKinematic, bool freeConstraints) {
    for (const auto& part : parts) {
        engine::Rigidbody* rb = part.get();
        if (!rb) continue;
        if (onlyKinematic && !rb->isKinematic()) continue;
        // Pieces may wait with their collider off, so they cost nothing while the vehicle lives.
        if (auto* col = rb->GetComponent<engine::Collider>()) {
            // The piece is made solid and dynamic before the push, because a kinematic body does
            // not respond to forces. Lifting the constraints also comes first, so they cannot hold
            // back the throw.
            col->setIsTrigger(false);
            col->setEnabled(true);
        }
        rb->setIsKinematic(false);
        if (freeConstraints) rb->setConstraints(engine::RigidbodyConstraints::None);
        rb->AddExplosionForce(force, centre, radius);
    }
}

void PlayEnemyDeathSound() {
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->AnyOf(s->EnemyDeathSound));
}

void PlayFirstEnemyDeathSound() {
    SoundManagerScript* s = SoundManagerScript::I.get();
    // front() on an empty list is undefined, hence the check before it.
    if (s && !s->EnemyDeathSound.empty()) s->PlaySounds(s->EnemyDeathSound.front());
}

void FaceFlat(engine::Transform& obj, const engine::Vec3& goal, float lookY) {
    // Only the goal's x and z are used: goal (3, 5, 4) with lookY 1 gives (3, 1, 4). Passing the
    // object's own height keeps it level; another height tilts it.
    const engine::Vec3 at{goal.x, lookY, goal.z};
    const engine::Vec3 d = at - obj.position();
    // The squared length is compared, so 1e-12 means a distance of one millionth of a unit. Below
    // that there is no usable direction to look along.
    if (glm::dot(d, d) < 1e-12f) return;  // standing on the point: keep the heading
    obj.LookAt(at);
}

}  // namespace enemies
