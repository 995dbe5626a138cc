#pragma once
// Small pieces the vehicles, target characters, walkers and scenario scripts share: the
// mission controller, the mission-start watch, the firing clock, the enemy bullet, the damage
// stages of cars and boats, and the explosion of rigid-body parts.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class GameSceneData_Script;

namespace enemies {

GameSceneData_Script* Controller();  // null while no controller scene is loaded
bool MissionOver();                  // false without a controller
// The player has started the mission: a controller with a main menu whose StartGamePlay is set.
bool GamePlayStarted();

// The firing clock: a shot is due when CanShoot is set and the game clock has reached
// AttackTimeDelay.
bool ShotDue(bool canShoot, float attackTimeDelay);
float GameClock();

// One enemy bullet from `spawn` (or `fallback` without one) at `target`; null without a template.
engine::GameObject* FireEnemyBullet(const engine::TemplateRef& projectile, engine::Transform* spawn,
                                    engine::Transform* fallback, engine::Transform* target);

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on);
bool ActiveSelf(const engine::Ref<engine::GameObject>& obj);

// At most one damage stage per hit, the most severe first: 3 at 20 %, 2 at 50 %, 1 at 80 %.
void EnterDamageStage(float ratio, const engine::Ref<engine::GameObject>& hurt1,
                      const engine::Ref<engine::GameObject>& hurt2, const engine::Ref<engine::GameObject>& hurt3,
                      engine::Animator* animator);

// Out of the shot rays (layer 2) and untagged.
void MoveOutOfRayCasts(engine::GameObject& obj, bool untag);

// Pieces thrown by an explosion: each becomes a solid dynamic body (its collider switched on)
// pushed from `centre`.
// `onlyKinematic` skips pieces already loose; `freeConstraints` lifts their constraints.
void ThrowParts(const std::vector<engine::Ref<engine::Rigidbody>>& parts, float force, const engine::Vec3& centre,
                float radius, bool onlyKinematic, bool freeConstraints);

// The sound service's enemy death clips: one at random, or the first of the list.
void PlayEnemyDeathSound();
void PlayFirstEnemyDeathSound();

// Turns `obj` to face (goal x, lookY, goal z).
void FaceFlat(engine::Transform& obj, const engine::Vec3& goal, float lookY);

}  // namespace enemies
