#pragma once
// A soldier's brain, on the soldier's root (next to its navigation agent). Patrols random
// points near where it was placed until alerted; then faces the player and fires in the rhythm
// of the fire animation. Takes damage through its body parts (AiBodyPart), dies once as a
// ragdoll or by a death animation, and reports the death to the mission controller.
#include <vector>

#include "enemies/AiType.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class AiScript : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;  // looked up on this object at creation
    engine::Ref<engine::Transform> player;    // what it shoots at; empty: the soldier idles
    float health = 100.0f;
    bool isDead = false;  // latched at death: the kill is counted once
    float DeathDelay = 1.2f;  // seconds from death to the object's destruction
    // A killing hit with at least this force makes a ragdoll; below it, a death animation.
    float forceToDestroyInRigidbodyStyle = 500.0f;
    AiType aiTypeIs = AiType::PatrolingEnemy;
    engine::LayerMask whatIsGround = 1u;  // ground layers for the walk-point check
    bool IsAlreadyInEvn = false;  // fetch the player itself (level setup did not reach it)
    engine::Ref<engine::Animator> animator;  // the model's state machine
    engine::Vec3 walkPoint{0.0f};
    bool walkPointSet = false;
    float walkPointRange = 0.0f;   // walk points lie within this along x and z
    float timeBetweenWalks = 0.0f; // rest at each reached point, seconds
    bool waitToWalkAgain = false;
    float walkSpeed = 6.0f;
    float walkPointDistanceCheck = 0.5f;
    float fireRate = 1.0f;  // state machine speed while firing: the rhythm of the shots
    engine::Ref<engine::Transform> projectileSpwan;  // where enemy bullets appear
    engine::TemplateRef projectile;                  // the enemy bullet (AiBulletScript)
    engine::Ref<engine::GameObject> MuzzleFlash;
    std::vector<engine::Ref<engine::GameObject>> Guns;       // one is shown
    bool aiAlerted = false;
    std::vector<engine::Ref<engine::GameObject>> BodyParts;  // collider + rigid body each
    std::vector<engine::Ref<engine::GameObject>> Props;      // one is worn; at least four
    int PropToUse = 0;
    // Designer's test hook: setting TestHit in TestMode applies one hit.
    bool TestMode = false;
    bool TestHit = false;
    float TestDamage = 0.0f;
    float TestForce = 0.0f;

    void Awake() override;
    void Update() override;

    // Damage to the soldier as a whole; body parts call it. Counts the death once.
    void TakeDamage(float damage, float force, bool IsShockDeath);
    // One shot at the player; the fire animation's event (through AiAnimationEvent) calls it.
    void AttackPlayer();
    void ResetAttack();  // hides the muzzle flash
    void ResetWalk();    // the rest at a walk point is over

private:
    void CheckTypeOfAi();
    void DoPatrolingEnemy();
    void DoVehicleEnemy();
    void Patroling();
    void SearchWalkPoint();
    void DestroyEnemyRigidbodyStyle();
    void DestroyEnemyAnimationStyle(bool IsShockDeath);
    void PopoffProp();
    void WalkAgentTo(const engine::Vec3& point);

    // The walk point the agent is already walking to: paths are planned once per point.
    engine::Vec3 agentGoal_{0.0f};
    bool agentGoalSet_ = false;
    // Headway on the way to the walk point: a soldier held up this long (an agent that stops just
    // short of its point, a pole in the way) rests as if he had arrived instead of walking on the spot.
    engine::Vec3 headwayFrom_{0.0f};
    double headwaySince_ = -1;
};
