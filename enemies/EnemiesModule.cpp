/*
 * Fills the engine's type tables so that scene data can name the soldier scripts, their fields and
 * their callable methods. Each chain pairs a text key with a member pointer: the compiler checks
 * the pointer, while a mistyped key still compiles. The soldier types are described first, then
 * control passes to the four functions of EnemyRegistration.cpp for the rest. No flag here stops a
 * second run, so repeated calls rely on the Register calls accepting a type they already know.
 */
#include "enemies/EnemiesModule.h"

#include "enemies/AiAnimationEvent.h"
#include "enemies/AiBodyPart.h"
#include "enemies/AiBulletScript.h"
#include "enemies/AiScript.h"
#include "enemies/AiType.h"
#include "enemies/EnemyRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Register.h"
#include "engine/audio/AudioSource.h"

using namespace engine;

void RegisterEnemiesTypes() {
    // The numbers are typed by hand and must follow the enum: VehicleEnemy in scene data yields 1
    // whatever AiType later declares.
    RegisterEnum<AiType>({{"PatrolingEnemy", 0}, {"VehicleEnemy", 1}});

    // Renaming a member in C++ needs a change to the pointer alone; the text key has to stay as
    // existing scene data spells it.
    RegisterComponent<AiScript>("AiScript")
        .Field("player", &AiScript::player)
        .Field("health", &AiScript::health)
        .Field("isDead", &AiScript::isDead)
        .Field("DeathDelay", &AiScript::DeathDelay)
        .Field("forceToDestroyInRigidbodyStyle", &AiScript::forceToDestroyInRigidbodyStyle)
        .Field("aiTypeIs", &AiScript::aiTypeIs)
        .Field("whatIsGround", &AiScript::whatIsGround)
        .Field("IsAlreadyInEvn", &AiScript::IsAlreadyInEvn)
        .Field("animator", &AiScript::animator)
        .Field("walkPoint", &AiScript::walkPoint)
        .Field("walkPointSet", &AiScript::walkPointSet)
        .Field("walkPointRange", &AiScript::walkPointRange)
        .Field("timeBetweenWalks", &AiScript::timeBetweenWalks)
        .Field("waitToWalkAgain", &AiScript::waitToWalkAgain)
        .Field("walkSpeed", &AiScript::walkSpeed)
        .Field("walkPointDistanceCheck", &AiScript::walkPointDistanceCheck)
        .Field("fireRate", &AiScript::fireRate)
        .Field("projectileSpwan", &AiScript::projectileSpwan)
        .Field("projectile", &AiScript::projectile)
        .Field("MuzzleFlash", &AiScript::MuzzleFlash)
        .Field("Guns", &AiScript::Guns)
        .Field("aiAlerted", &AiScript::aiAlerted)
        .Field("BodyParts", &AiScript::BodyParts)
        .Field("Props", &AiScript::Props)
        .Field("PropToUse", &AiScript::PropToUse)
        .Field("TestMode", &AiScript::TestMode)
        .Field("TestHit", &AiScript::TestHit)
        .Field("TestDamage", &AiScript::TestDamage)
        .Field("TestForce", &AiScript::TestForce)
        .Method("AttackPlayer", &AiScript::AttackPlayer)
        .Method("ResetAttack", &AiScript::ResetAttack)
        .Method("ResetWalk", &AiScript::ResetWalk);

    RegisterComponent<AiBodyPart>("AiBodyPart").Field("isHead", &AiBodyPart::isHead);

    // ResetAttack is a key of AiScript too; the two stay apart because each chain belongs to its
    // own component.
    RegisterComponent<AiAnimationEvent>("AiAnimationEvent")
        .Method("Fire", &AiAnimationEvent::Fire)
        .Method("ResetAttack", &AiAnimationEvent::ResetAttack);

    RegisterComponent<AiBulletScript>("AiBulletScript")
        .Field("targetTransform", &AiBulletScript::targetTransform)
        .Field("speed", &AiBulletScript::speed)
        .Field("Isreached", &AiBulletScript::Isreached)
        .Field("PlayerDamage", &AiBulletScript::PlayerDamage)
        .Field("UseInaccuracy", &AiBulletScript::UseInaccuracy)
        .Field("InaccuracyMin", &AiBulletScript::InaccuracyMin)
        .Field("InaccuracyMax", &AiBulletScript::InaccuracyMax)
        .Field("pos", &AiBulletScript::pos)
        .Field("RicSource", &AiBulletScript::RicSource)
        .Field("ricsounds", &AiBulletScript::ricsounds)
        .Method("PlayRicSound", &AiBulletScript::PlayRicSound);

    // A further group of types needs its own call here, or this function leaves it unregistered.
    RegisterVehicleTypes();
    RegisterTargetCharacterTypes();
    RegisterWalkerAndTrapTypes();
    RegisterScenarioTypes();
}
