/*
 * Runs a soldier from patrol through firing to death. Update waits for a player, then hands over
 * to the routine for aiTypeIs. While patrolling, walkPointSet and waitToWalkAgain switch between
 * seeking a point, walking and resting, and ResetWalk starts the next round. Once alerted, Update
 * only sets the animator; the shots come from AttackPlayer, called by the fire animation.
 * TakeDamage latches isDead, picks a death style, drops the prop and has the controller check for
 * mission completion.
 */
#include "enemies/AiScript.h"

#include <string>

#include "enemies/AiBulletScript.h"
#include "enemies/EnemyLinks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/SoundManagerScript.h"
#include "mission/GameSceneData_Script.h"

namespace {
constexpr int kPropUsuallyWorn = 3;     // worn by half the soldiers on top of its own share
constexpr float kRagdollImpulse = 800;  // whatever the hit's force
constexpr float kPropImpulse = 3;
constexpr float kPropLifetime = 10;
constexpr float kGroundProbe = 2;       // length of the walk-point ground check
constexpr float kHeadway = 0.05f;       // metres that count as getting on
constexpr double kHeldUpSeconds = 1.5;  // without them, the walk is over

GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }

// A random clip of one of the sound service's lists, on its effects source.
void PlayServiceSound(std::vector<SoundManagerScript::Clip> SoundManagerScript::*list) {
    // Without the sound service the soldier is simply silent.
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->AnyOf(s->*list));
}
}  // namespace

void AiScript::Awake() {
    agent = enemies::links::FindAgent(*gameObject());

    for (auto& g : Guns)
        if (g) g->SetActive(false);
    if (!Guns.empty()) {
        // The upper bound of the integer Range is exclusive, so the result is a valid index.
        const int shown = engine::Random::Range(0, static_cast<int>(Guns.size()));
        if (auto& g = Guns[static_cast<size_t>(shown)]) g->SetActive(true);
    } else {
        engine::Log::Error("AiScript on '" + gameObject()->Path() + "': Guns is empty");
    }

    for (auto& p : Props)
        if (p) p->SetActive(false);
    PropToUse = engine::Random::Range(0, static_cast<int>(Props.size()));
    // Five of the ten rolls are even. With four props, entry 3 is therefore worn with a chance of
    // 1/2 + 1/2 x 1/4 = 62.5 %, and each other entry with 12.5 %.
    if (engine::Random::Range(0, 10) % 2 == 0) PropToUse = kPropUsuallyWorn;
    if (PropToUse >= static_cast<int>(Props.size())) {
        // Fewer props than authored soldiers need: report it and wear none.
        engine::Log::Error("AiScript on '" + gameObject()->Path() + "': Props needs at least 4 entries");
        // PopoffProp takes a negative index to mean that there is nothing to drop.
        PropToUse = -1;
        return;
    }
    if (auto& p = Props[static_cast<size_t>(PropToUse)]) p->SetActive(true);
}

void AiScript::Update() {
    if (TestMode && TestHit) {
        TestHit = false;
        TakeDamage(TestDamage, TestForce, false);
    }
    // Tested after the test hit, so a soldier killed by it does not act in the same frame.
    if (isDead) return;
    if (!player) {
        if (!IsAlreadyInEvn) return;
        // Soldiers placed in the environment get the player from the controller, which arrives
        // with the controller scene a few frames after the level: wait for it.
        GameSceneData_Script* c = Controller();
        if (!c || !c->PlayerModel) return;
        IsAlreadyInEvn = false;
        player = c->PlayerModel->transform();
    }
    CheckTypeOfAi();
}

void AiScript::CheckTypeOfAi() {
    switch (aiTypeIs) {
        case AiType::PatrolingEnemy: DoPatrolingEnemy(); break;
        case AiType::VehicleEnemy: DoVehicleEnemy(); break;
        default: setEnabled(false); break;
    }
}

void AiScript::DoPatrolingEnemy() {
    engine::Animator* anim = animator.get();
    if (aiAlerted) {
        if (anim) {
            anim->SetBool("IsFire", true);
            // Speeding up the animator also brings its fire events closer together: at 2, shots
            // come twice as often.
            anim->speed = fireRate;
        }
        return;
    }
    if (anim) {
        anim->SetBool("IsFire", false);
        anim->speed = 1;
    }
    Patroling();
}

void AiScript::Patroling() {
    engine::Animator* anim = animator.get();
    const float dt = engine::Time::deltaTime();
    if (waitToWalkAgain) {
        // The damped SetFloat eases Move towards standing over several frames, so the walk does
        // not stop abruptly.
        if (anim) anim->SetFloat("Move", 0.001f, 0.25f, dt);
        return;
    }
    // A search can fail; walkPointSet then stays false and the next frame tries another random
    // point.
    if (!walkPointSet) SearchWalkPoint();
    if (walkPointSet) {
        if (anim) anim->SetFloat("Move", 0.96f, 0.2f, dt);
        enemies::links::SetAgentSpeed(agent, walkSpeed);
        WalkAgentTo(walkPoint);
    }
    const engine::Vec3 here = transform()->position();
    const double now = engine::Time::time();
    bool heldUp = false;
    if (walkPointSet) {
        // The reference position moves only when more than kHeadway has been covered or a new walk
        // starts. Slow creeping thus adds up: 0.02 m a frame passes the limit on the third frame
        // and restarts the clock, while jitter on one spot never does.
        if (headwaySince_ < 0 || engine::math::Distance(here, headwayFrom_) > kHeadway) {
            headwayFrom_ = here;
            headwaySince_ = now;
        } else {
            heldUp = now - headwaySince_ > kHeldUpSeconds;
        }
    }
    if (heldUp || engine::math::Distance(here, walkPoint) < walkPointDistanceCheck) {
        headwaySince_ = -1;
        enemies::links::SetAgentSpeed(agent, 0);
        waitToWalkAgain = true;
        // ResetWalk is called by its name, so renaming the method means changing this string too.
        Invoke("ResetWalk", timeBetweenWalks);
    }
}

void AiScript::WalkAgentTo(const engine::Vec3& point) {
    // The exact comparison works because agentGoal_ is a copy of the point. A lost path is planned
    // again even for the same point.
    if (agentGoalSet_ && agentGoal_ == point && enemies::links::AgentHasPath(agent)) return;
    enemies::links::SetAgentDestination(agent, point);
    agentGoal_ = point;
    agentGoalSet_ = true;
    // A walk point the agent cannot reach (under a crate, at a zone's edge) would keep the soldier
    // walking on the spot for good: the nearest point it can reach becomes the walk point.
    engine::NavMeshAgent* a = agent.get();
    if (a && a->isActiveAndEnabled() && a->isOnNavMesh()) {
        const engine::Vec3 reachable = a->destination();
        // With a check distance of 0.5, a reachable point 0.3 away is left alone, because stopping
        // there already counts as arrival; one 2 away replaces the walk point.
        if (engine::math::Distance(reachable, walkPoint) >= walkPointDistanceCheck) {
            walkPoint = reachable;
            // Kept equal to walkPoint, or the next frame would see a new goal and plan again.
            agentGoal_ = walkPoint;
        }
    }
}

void AiScript::SearchWalkPoint() {
    const float randomZ = engine::Random::Range(-walkPointRange, walkPointRange);
    const float randomX = engine::Random::Range(-walkPointRange, walkPointRange);
    const engine::Vec3 here = transform()->position();
    // Centred on where the soldier stands now, so successive walks can drift from the starting
    // place. A range of 10 at x = 50 gives 40 to 60.
    walkPoint = {here.x + randomX, here.y, here.z + randomZ};
    // The probe starts at the soldier's own height, so a point is refused if the ground there lies
    // more than kGroundProbe below.
    if (engine::Physics::Raycast(walkPoint, -transform()->up(), kGroundProbe, whatIsGround)) walkPointSet = true;
}

void AiScript::DoVehicleEnemy() {
    // An enabled agent would steer the transform itself, which must stay where it was placed.
    if (enemies::links::AgentEnabled(agent)) enemies::links::SetAgentEnabled(agent, false);
    if (aiAlerted) {
        if (engine::Animator* anim = animator.get()) {
            anim->SetBool("IsFire", true);
            anim->speed = fireRate;
        }
    }
}

void AiScript::AttackPlayer() {
    GameSceneData_Script* c = Controller();
    if (c && c->MissionOver) {
        // Clearing the alert sends a patrolling soldier back to its patrol on the next Update.
        aiAlerted = false;
        return;
    }
    if (isDead) return;
    // The target can vanish under a running fire loop (a skin change replaces the model): a
    // bullet without a target would hang in the air, so nothing is fired until a new one is set.
    engine::Transform* target = player.get();
    if (!target) return;

    if (enemies::links::AgentEnabled(agent)) {
        enemies::links::SetAgentSpeed(agent, 0);
        enemies::links::SetAgentDestination(agent, transform()->position());
        // The agent's destination is now its own position, so the remembered goal is dropped to
        // make WalkAgentTo plan afresh if patrol resumes.
        agentGoalSet_ = false;
    }
    transform()->LookAt(*target);
    if (projectile) {
        engine::Transform* at = projectileSpwan ? projectileSpwan.get() : transform();
        if (engine::GameObject* bullet = world().Instantiate(projectile, at->position(), at->rotation())) {
            // Set right after creation, because the bullet does not move without a target.
            if (auto* b = bullet->GetComponent<AiBulletScript>()) b->targetTransform = target;
        }
    }
    if (c) c->DI_Register(transform());
    if (MuzzleFlash) MuzzleFlash->SetActive(true);
}

void AiScript::ResetAttack() {
    if (MuzzleFlash) MuzzleFlash->SetActive(false);
}

void AiScript::ResetWalk() {
    walkPointSet = false;
    waitToWalkAgain = false;
    headwaySince_ = -1;
}

void AiScript::TakeDamage(float damage, float force, bool IsShockDeath) {
    health -= damage;
    PlayServiceSound(&SoundManagerScript::EnemyHitSound);
    // Hits on a dead soldier still lower health and play the hit sound, but stop here, so the
    // death and its mission check happen once.
    if (health > 0 || isDead) return;

    isDead = true;
    enemies::links::SetAgentEnabled(agent, false);
    if (force >= forceToDestroyInRigidbodyStyle) DestroyEnemyRigidbodyStyle();
    else DestroyEnemyAnimationStyle(IsShockDeath);
    // The prop leaves the hierarchy before the soldier is destroyed DeathDelay later, so it can
    // outlive him.
    PopoffProp();
    if (GameSceneData_Script* c = Controller()) c->CheckForMissionComplete();
}

void AiScript::DestroyEnemyRigidbodyStyle() {
    // The animator must let go of the bones, or it would hold them in its pose against the
    // physics.
    if (engine::Animator* anim = animator.get()) anim->setEnabled(false);
    for (auto& part : BodyParts) {
        engine::GameObject* p = part.get();
        if (!p) continue;
        engine::Rigidbody* rb = p->GetComponent<engine::Rigidbody>();
        // A kinematic body ignores forces, so this has to come before the impulse.
        if (rb) rb->setIsKinematic(false);
        p->setLayer(engine::Layers::kIgnoreRaycast);
        if (rb) rb->AddForce(-p->transform()->forward() * kRagdollImpulse, engine::ForceMode::Impulse);
    }
    gameObject()->setTag("Untagged");
    gameObject()->setLayer(engine::Layers::kIgnoreRaycast);
    PlayServiceSound(&SoundManagerScript::EnemyDeathSound);
    engine::Destroy(gameObject(), DeathDelay);
}

void AiScript::DestroyEnemyAnimationStyle(bool IsShockDeath) {
    if (engine::Animator* anim = animator.get()) {
        // Undoes the fireRate speed, which would otherwise also play the death animation faster or
        // slower.
        anim->speed = 1;
        if (IsShockDeath) anim->SetBool("ShockDeath", true);
        else anim->SetFloat("DeadVal", static_cast<float>(engine::Random::Range(0, 3)));
        anim->SetBool("IsDead", true);
    }
    for (auto& part : BodyParts) {
        engine::GameObject* p = part.get();
        if (!p) continue;
        if (auto* col = p->GetComponent<engine::Collider>()) col->setEnabled(false);
        p->setLayer(engine::Layers::kIgnoreRaycast);
    }
    gameObject()->setLayer(engine::Layers::kIgnoreRaycast);
    PlayServiceSound(&SoundManagerScript::EnemyDeathSound);
    engine::Destroy(gameObject(), DeathDelay);
}

void AiScript::PopoffProp() {
    if (PropToUse < 0 || PropToUse >= static_cast<int>(Props.size())) return;
    engine::GameObject* prop = Props[static_cast<size_t>(PropToUse)].get();
    if (!prop) return;
    prop->transform()->SetParent(nullptr);
    prop->setLayer(engine::Layers::kIgnoreRaycast);  // a flying helmet stops no shot or tracer
    enemies::links::SelfDestruct(*prop, kPropLifetime);
    auto* rb = prop->AddComponent<engine::Rigidbody>();
    rb->AddForce(engine::math::Up() * kPropImpulse, engine::ForceMode::Impulse);
    rb->setInterpolation(engine::RigidbodyInterpolation::Interpolate);
    prop->AddComponent<engine::BoxCollider>();
}
