/*
 * Describes the mission's vehicles, target characters, walkers, traps and scenario scripts to the
 * engine, so that scene data can refer to them by name. Each function is a run of independent
 * chains: a Register call opens a type under a text name, and the Field and Method calls after it
 * bind text keys to member pointers. Nothing is created or run here; the code only fills the
 * engine's tables, so it has to run before scene data that uses these names is read. Enums and
 * structs are registered ahead of the components that follow them in the same function.
 */
#include "enemies/EnemyRegistration.h"

#include "enemies/AiBossHeli.h"
#include "enemies/AiBossHeli_Gun.h"
#include "enemies/AiCar.h"
#include "enemies/CutSceneScript_Level01.h"
#include "enemies/CutSceneScript_Level02.h"
#include "enemies/DropObjectType.h"
#include "enemies/EnemyCarParts40.h"
#include "enemies/Level22Manager.h"
#include "enemies/Level23Manager.h"
#include "enemies/Level40Manager.h"
#include "enemies/LevelNineManager.h"
#include "enemies/LevelThirteenManager.h"
#include "enemies/LevelTwoManager.h"
#include "enemies/MatRandomizerScript.h"
#include "enemies/NpcAiBulletScript.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcBoatManager.h"
#include "enemies/NpcDropDownGroupSystem.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcDropScript.h"
#include "enemies/NpcGunScript.h"
#include "enemies/NpcMoveScript.h"
#include "enemies/NpcScaredScript.h"
#include "enemies/NpcScript.h"
#include "enemies/ObjectSpawner.h"
#include "enemies/ObjectType.h"
#include "enemies/PlayerAutoHeliManager.h"
#include "enemies/PlayerCarScript.h"
#include "enemies/WalkerDropDownManager.h"
#include "enemies/WalkerScript.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Register.h"

using namespace engine;

// Each type here is one chained statement ended by a single semicolon, so a new entry goes before
// that semicolon. Member pointers are formed outside the classes, which means that a registered
// member must be public; making one private or protected stops this function from compiling.
void RegisterVehicleTypes() {
    // health and maxHealth are separate keys and nothing here ties them together, so scene data
    // that changes one should consider the other. The three HurtPartical entries are likewise
    // single fields, not a list: a fourth stage would need a new member and a new key. The keys
    // copy the members' spelling exactly, as in projectileSpwan, TestDamge and ExpodeCar, and
    // correcting the text alone would cut the link to data written with the present spelling.
    RegisterComponent<AiCar>("AiCar")
        .Field("audioSource", &AiCar::audioSource)
        .Field("HitSound", &AiCar::HitSound)
        .Field("ExplosionSound", &AiCar::ExplosionSound)
        .Field("myAnimator", &AiCar::myAnimator)
        .Field("health", &AiCar::health)
        .Field("maxHealth", &AiCar::maxHealth)
        .Field("destroyedPartical", &AiCar::destroyedPartical)
        .Field("IsDead", &AiCar::IsDead)
        .Field("DestroyDelay", &AiCar::DestroyDelay)
        .Field("TireSmoke", &AiCar::TireSmoke)
        .Field("HurtPartical1", &AiCar::HurtPartical1)
        .Field("HurtPartical2", &AiCar::HurtPartical2)
        .Field("HurtPartical3", &AiCar::HurtPartical3)
        .Field("ShooterObj", &AiCar::ShooterObj)
        .Field("CanShoot", &AiCar::CanShoot)
        .Field("projectileSpwan", &AiCar::projectileSpwan)
        .Field("projectile", &AiCar::projectile)
        .Field("MuzzleFlash", &AiCar::MuzzleFlash)
        .Field("player", &AiCar::player)
        .Field("fireRate", &AiCar::fireRate)
        .Field("AttackTimeDelay", &AiCar::AttackTimeDelay)
        .Field("Wheels", &AiCar::Wheels)
        .Field("WheelSpeed", &AiCar::WheelSpeed)
        .Field("Parts", &AiCar::Parts)
        .Field("BlastForce", &AiCar::BlastForce)
        .Field("BlastRadius", &AiCar::BlastRadius)
        .Field("TestMode", &AiCar::TestMode)
        .Field("TestHit", &AiCar::TestHit)
        .Field("TestDamge", &AiCar::TestDamge)
        .Method("GetHit", &AiCar::GetHit)
        .Method("CanStartShooting", &AiCar::CanStartShooting)
        .Method("ExpodeCar", &AiCar::ExpodeCar);

    // The helicopter's chain has no fire rate, projectile or muzzle flash; those keys belong to
    // AiBossHeli_Gun below, so shooting is tuned on the gun objects. Unlike AiCar there is no
    // maxHealth key. Case varies between related keys, for example Fan1 but fan1Speed, and the
    // text has to follow it.
    RegisterComponent<AiBossHeli>("AiBossHeli")
        .Field("source", &AiBossHeli::source)
        .Field("HitSound", &AiBossHeli::HitSound)
        .Field("ExplosionSound", &AiBossHeli::ExplosionSound)
        .Field("LeftGun", &AiBossHeli::LeftGun)
        .Field("RightGun", &AiBossHeli::RightGun)
        .Field("destroyedPartical", &AiBossHeli::destroyedPartical)
        .Field("myAnimator", &AiBossHeli::myAnimator)
        .Field("Fan1", &AiBossHeli::Fan1)
        .Field("Fan2", &AiBossHeli::Fan2)
        .Field("fan1Speed", &AiBossHeli::fan1Speed)
        .Field("fan2Speed", &AiBossHeli::fan2Speed)
        .Field("health", &AiBossHeli::health)
        .Field("CanDodge", &AiBossHeli::CanDodge)
        .Field("IsDead", &AiBossHeli::IsDead)
        .Field("HeliBase", &AiBossHeli::HeliBase)
        .Field("DestroyDelay", &AiBossHeli::DestroyDelay)
        .Field("Parts", &AiBossHeli::Parts)
        .Field("BlastForce", &AiBossHeli::BlastForce)
        .Field("BlastRadius", &AiBossHeli::BlastRadius)
        .Field("ExpoldeDelay", &AiBossHeli::ExpoldeDelay)
        .Field("TestMode", &AiBossHeli::TestMode)
        .Field("TestHit", &AiBossHeli::TestHit)
        .Field("TestDamge", &AiBossHeli::TestDamge)
        .Method("GetHit", &AiBossHeli::GetHit)
        .Method("CanStartShooting", &AiBossHeli::CanStartShooting)
        .Method("ExpodeHeli", &AiBossHeli::ExpodeHeli);

    // A gun carries its own health, GetHit and IsDestroyed, apart from the helicopter's health and
    // IsDead, so the two are set separately in scene data. CanShoot is a plain field here, whereas
    // the helicopter also offers the method CanStartShooting; that name cannot be called on a gun
    // through this table.
    RegisterComponent<AiBossHeli_Gun>("AiBossHeli_Gun")
        .Field("source", &AiBossHeli_Gun::source)
        .Field("HitSound", &AiBossHeli_Gun::HitSound)
        .Field("ExplosionSound", &AiBossHeli_Gun::ExplosionSound)
        .Field("health", &AiBossHeli_Gun::health)
        .Field("hitShowPartical", &AiBossHeli_Gun::hitShowPartical)
        .Field("hitParticalDelayTime", &AiBossHeli_Gun::hitParticalDelayTime)
        .Field("destroyedPartical", &AiBossHeli_Gun::destroyedPartical)
        .Field("myAnimator", &AiBossHeli_Gun::myAnimator)
        .Field("gunGfx", &AiBossHeli_Gun::gunGfx)
        .Field("SpinSpeed", &AiBossHeli_Gun::SpinSpeed)
        .Field("projectileSpwan", &AiBossHeli_Gun::projectileSpwan)
        .Field("projectile", &AiBossHeli_Gun::projectile)
        .Field("MuzzleFlash", &AiBossHeli_Gun::MuzzleFlash)
        .Field("player", &AiBossHeli_Gun::player)
        .Field("fireRate", &AiBossHeli_Gun::fireRate)
        .Field("AttackTimeDelay", &AiBossHeli_Gun::AttackTimeDelay)
        .Field("CanShoot", &AiBossHeli_Gun::CanShoot)
        .Field("IsDestroyed", &AiBossHeli_Gun::IsDestroyed)
        .Field("DeathRotate", &AiBossHeli_Gun::DeathRotate)
        .Field("TestMode", &AiBossHeli_Gun::TestMode)
        .Field("TestHit", &AiBossHeli_Gun::TestHit)
        .Field("TestDamge", &AiBossHeli_Gun::TestDamge)
        .Method("GetHit", &AiBossHeli_Gun::GetHit);

    // The keys resemble AiCar's but are not interchangeable: the destroyed flag is IsDestroyed
    // instead of IsDead, playerTag and ShootingStartDelay are extra, and there are no Parts or
    // blast keys. ShootingStartDelay and AttackTimeDelay are two independent values.
    RegisterComponent<NpcBoat>("NpcBoat")
        .Field("myAnimator", &NpcBoat::myAnimator)
        .Field("IsLeftSide", &NpcBoat::IsLeftSide)
        .Field("health", &NpcBoat::health)
        .Field("maxHealth", &NpcBoat::maxHealth)
        .Field("DestroyDelay", &NpcBoat::DestroyDelay)
        .Field("ShooterObj", &NpcBoat::ShooterObj)
        .Field("CanShoot", &NpcBoat::CanShoot)
        .Field("IsDestroyed", &NpcBoat::IsDestroyed)
        .Field("player", &NpcBoat::player)
        .Field("playerTag", &NpcBoat::playerTag)
        .Field("fireRate", &NpcBoat::fireRate)
        .Field("AttackTimeDelay", &NpcBoat::AttackTimeDelay)
        .Field("ShootingStartDelay", &NpcBoat::ShootingStartDelay)
        .Field("projectileSpwan", &NpcBoat::projectileSpwan)
        .Field("projectile", &NpcBoat::projectile)
        .Field("MuzzleFlash", &NpcBoat::MuzzleFlash)
        .Field("destroyedPartical", &NpcBoat::destroyedPartical)
        .Field("HurtPartical1", &NpcBoat::HurtPartical1)
        .Field("HurtPartical2", &NpcBoat::HurtPartical2)
        .Field("HurtPartical3", &NpcBoat::HurtPartical3)
        .Field("TestMode", &NpcBoat::TestMode)
        .Field("TestHit", &NpcBoat::TestHit)
        .Field("TestDamge", &NpcBoat::TestDamge)
        .Method("GetHit", &NpcBoat::GetHit)
        .Method("CanStartShooting", &NpcBoat::CanStartShooting);

    // NpcBoat after the scope operator is the manager's data member, not the component class
    // registered above. The same text serves as a component name there and as a field key here,
    // which does not conflict because one goes to RegisterComponent and the other to Field.
    RegisterComponent<NpcBoatManager>("NpcBoatManager")
        .Field("NpcBoat", &NpcBoatManager::NpcBoat)
        .Field("SpwanDelay", &NpcBoatManager::SpwanDelay)
        .Field("IsLeftSide", &NpcBoatManager::IsLeftSide)
        .Field("NumberofBoats", &NpcBoatManager::NumberofBoats)
        .Field("TotalSpwanedBoats", &NpcBoatManager::TotalSpwanedBoats)
        .Field("CanSpwan", &NpcBoatManager::CanSpwan)
        .Method("SpwanBoat", &NpcBoatManager::SpwanBoat)
        .Method("SpwanBoat_Process", &NpcBoatManager::SpwanBoat_Process);
}

// Keys are scoped to their component, so the same text may recur with another meaning or type.
// Compare spelling per class before copying an entry: the dead flag is isDead in NpcScript but
// IsDead in NpcScaredScript.
void RegisterTargetCharacterTypes() {
    // This class exposes myAnimation, while its neighbours NpcScaredScript and NpcMoveScript use
    // myAnimator. Data moved from one script to another therefore loses that reference unless the
    // key is changed as well.
    RegisterComponent<NpcScript>("NpcScript")
        .Field("myAnimation", &NpcScript::myAnimation)
        .Field("isDead", &NpcScript::isDead)
        .Field("KillNpcCheck", &NpcScript::KillNpcCheck)
        .Field("OnNpcKillSpecialEffect", &NpcScript::OnNpcKillSpecialEffect)
        .Field("CheckIfLast", &NpcScript::CheckIfLast)
        .Field("ShowDeathparticles", &NpcScript::ShowDeathparticles)
        .Field("AlertObj", &NpcScript::AlertObj)
        .Method("KillNpc", &NpcScript::KillNpc)
        .Method("DisableSound", &NpcScript::DisableSound);

    // The route uses three keys with differing capitals: Waypoint, WayPointIndex and
    // FailChcekWaypointIndex. KillNpc is registered here and on NpcScript, so a call by that name
    // depends on which component receives it.
    RegisterComponent<NpcScaredScript>("NpcScaredScript")
        .Field("NpcCanRun", &NpcScaredScript::NpcCanRun)
        .Field("myAnimator", &NpcScaredScript::myAnimator)
        .Field("Waypoint", &NpcScaredScript::Waypoint)
        .Field("WayPointIndex", &NpcScaredScript::WayPointIndex)
        .Field("FailChcekWaypointIndex", &NpcScaredScript::FailChcekWaypointIndex)
        .Field("MoveSpeed", &NpcScaredScript::MoveSpeed)
        .Field("CanLookAt", &NpcScaredScript::CanLookAt)
        .Field("lookYPos", &NpcScaredScript::lookYPos)
        .Field("IniStartRunDelay", &NpcScaredScript::IniStartRunDelay)
        .Field("IsDead", &NpcScaredScript::IsDead)
        .Field("IsAlerted", &NpcScaredScript::IsAlerted)
        .Field("IsScared", &NpcScaredScript::IsScared)
        .Field("IsRuning", &NpcScaredScript::IsRuning)
        .Field("myDropManager", &NpcScaredScript::myDropManager)
        .Method("KillNpc", &NpcScaredScript::KillNpc)
        .Method("NpcIsAlerted", &NpcScaredScript::NpcIsAlerted)
        .Method("GoRun", &NpcScaredScript::GoRun);

    // npc2MoveSpeed is also a key of NpcDropManager. They are two members of two classes, so
    // changing the speed on one object's script leaves the other value as it was.
    RegisterComponent<NpcMoveScript>("NpcMoveScript")
        .Field("Waypoint", &NpcMoveScript::Waypoint)
        .Field("WayPointIndex", &NpcMoveScript::WayPointIndex)
        .Field("myAnimator", &NpcMoveScript::myAnimator)
        .Field("npc2MoveSpeed", &NpcMoveScript::npc2MoveSpeed)
        .Field("CanLookAt", &NpcMoveScript::CanLookAt)
        .Field("lookYPos", &NpcMoveScript::lookYPos)
        .Field("correcter", &NpcMoveScript::correcter)
        .Method("StartNpcMove", &NpcMoveScript::StartNpcMove);

    // Data only: no Method entry, so nothing on this class can be called by name through the
    // table. DelayNextShoot, IniDelayNextShoot and PlayerDelayNextShoot are three separate values,
    // and BulletObj and projectile are two separate fields; setting one does not fill the other.
    RegisterComponent<NpcGunScript>("NpcGunScript")
        .Field("BulletSpwanPos", &NpcGunScript::BulletSpwanPos)
        .Field("MuzzleFlash", &NpcGunScript::MuzzleFlash)
        .Field("BulletObj", &NpcGunScript::BulletObj)
        .Field("AiToShoot", &NpcGunScript::AiToShoot)
        .Field("Ai2Move", &NpcGunScript::Ai2Move)
        .Field("DelayNextShoot", &NpcGunScript::DelayNextShoot)
        .Field("IniDelayNextShoot", &NpcGunScript::IniDelayNextShoot)
        .Field("MuzzleFlashDelay", &NpcGunScript::MuzzleFlashDelay)
        .Field("CanFire", &NpcGunScript::CanFire)
        .Field("player", &NpcGunScript::player)
        .Field("playerTag", &NpcGunScript::playerTag)
        .Field("PlayerDelayNextShoot", &NpcGunScript::PlayerDelayNextShoot)
        .Field("NumberofShoots", &NpcGunScript::NumberofShoots)
        .Field("BulletDamageToPlayer", &NpcGunScript::BulletDamageToPlayer)
        .Field("projectile", &NpcGunScript::projectile);

    // Shares the keys targetTransform and speed with AiBulletScript but has none of its damage,
    // inaccuracy or sound keys. Scene data that swaps one bullet script for the other has to drop
    // those.
    RegisterComponent<NpcAiBulletScript>("NpcAiBulletScript")
        .Field("targetTransform", &NpcAiBulletScript::targetTransform)
        .Field("speed", &NpcAiBulletScript::speed);
}

// The enum comes first, so its names are already known when the trap components are described
// further down.
void RegisterWalkerAndTrapTypes() {
    // This table repeats the numbers of DropObjectType by hand. If the header gave Npc2 the value
    // 1 and this line stayed the same, the text Npc2 would still produce 2. Change both together,
    // and keep existing numbers stable for data that stores them.
    RegisterEnum<DropObjectType>({{"Npc1", 0}, {"DropObject", 1}, {"Npc2", 2}});

    // Two routes sit side by side, the normal one and the run-away one, each with a waypoint key,
    // an index and a fail-check index. Their capitals differ: WayPointIndex for the first,
    // RunAwayWaypointIndex for the second. State flags such as IsDead, IsAlerted and EndReached
    // are registered like the settings, so scene data can name them too.
    RegisterComponent<WalkerScript>("WalkerScript")
        .Field("WalkerIndex", &WalkerScript::WalkerIndex)
        .Field("myAnimator", &WalkerScript::myAnimator)
        .Field("MoveSpeed", &WalkerScript::MoveSpeed)
        .Field("RunSpeed", &WalkerScript::RunSpeed)
        .Field("CanLookAt", &WalkerScript::CanLookAt)
        .Field("lookYPos", &WalkerScript::lookYPos)
        .Field("HeadObj", &WalkerScript::HeadObj)
        .Field("Waypoint", &WalkerScript::Waypoint)
        .Field("WayPointIndex", &WalkerScript::WayPointIndex)
        .Field("FailChcekWaypointIndex", &WalkerScript::FailChcekWaypointIndex)
        .Field("RunAwayWaypoint", &WalkerScript::RunAwayWaypoint)
        .Field("RunAwayWaypointIndex", &WalkerScript::RunAwayWaypointIndex)
        .Field("FailChcekRunAwayWaypointIndex", &WalkerScript::FailChcekRunAwayWaypointIndex)
        .Field("RunDelay", &WalkerScript::RunDelay)
        .Field("IsDead", &WalkerScript::IsDead)
        .Field("CanStartMove", &WalkerScript::CanStartMove)
        .Field("IsAlerted", &WalkerScript::IsAlerted)
        .Field("IsRunAway", &WalkerScript::IsRunAway)
        .Field("CanRunAway", &WalkerScript::CanRunAway)
        .Field("EndReached", &WalkerScript::EndReached)
        .Method("CallManager", &WalkerScript::CallManager)
        .Method("GetAlerted", &WalkerScript::GetAlerted)
        .Method("GetReadyToRun", &WalkerScript::GetReadyToRun)
        .Method("DropDeathDelay", &WalkerScript::DropDeathDelay);

    // Several names differ by a word: DropObject, DropObjectDroped and DropObjectHit are fields,
    // while DropObjectIsHit is a method. Passing one to the wrong kind of entry changes whether it
    // is treated as data or as something to call.
    RegisterComponent<WalkerDropDownManager>("WalkerDropDownManager")
        .Field("Walkers", &WalkerDropDownManager::Walkers)
        .Field("DropObject", &WalkerDropDownManager::DropObject)
        .Field("DropObjectDroped", &WalkerDropDownManager::DropObjectDroped)
        .Field("DropObjectTag", &WalkerDropDownManager::DropObjectTag)
        .Field("source", &WalkerDropDownManager::source)
        .Field("DropObjectHit", &WalkerDropDownManager::DropObjectHit)
        .Field("CanDropDie", &WalkerDropDownManager::CanDropDie)
        .Field("DropEffectIndicator", &WalkerDropDownManager::DropEffectIndicator)
        .Field("AlertChcek", &WalkerDropDownManager::AlertChcek)
        .Method("DropObjectIsHit", &WalkerDropDownManager::DropObjectIsHit)
        .Method("ShotAlert", &WalkerDropDownManager::ShotAlert)
        .Method("TurnCanDropDieEffect", &WalkerDropDownManager::TurnCanDropDieEffect);

    // The second character has its own parallel keys, npc2Obj and Headnpc2, beside npcObj and
    // Headnpc; only the second has a move point and speed here. Npc2Move is the method,
    // npc2MovePoint and npc2MoveSpeed the data.
    RegisterComponent<NpcDropManager>("NpcDropManager")
        .Field("source", &NpcDropManager::source)
        .Field("AirVentHit", &NpcDropManager::AirVentHit)
        .Field("npcObj", &NpcDropManager::npcObj)
        .Field("Headnpc", &NpcDropManager::Headnpc)
        .Field("dropObj", &NpcDropManager::dropObj)
        .Field("isAlone", &NpcDropManager::isAlone)
        .Field("isNpcDead", &NpcDropManager::isNpcDead)
        .Field("npc2Obj", &NpcDropManager::npc2Obj)
        .Field("Headnpc2", &NpcDropManager::Headnpc2)
        .Field("npc2MovePoint", &NpcDropManager::npc2MovePoint)
        .Field("npc2MoveSpeed", &NpcDropManager::npc2MoveSpeed)
        .Field("CanDie", &NpcDropManager::CanDie)
        .Method("DropedRunnerAlerted", &NpcDropManager::DropedRunnerAlerted)
        .Method("Npc2Move", &NpcDropManager::Npc2Move)
        .Method("DeathDelay", &NpcDropManager::DeathDelay);

    // The key dropObjecttype has a lower-case second t, matching the member. CallManager is
    // registered on WalkerScript as well, so both components answer to that name.
    RegisterComponent<NpcDropScript>("NpcDropScript")
        .Field("npcDropManager", &NpcDropScript::npcDropManager)
        .Field("dropObjecttype", &NpcDropScript::dropObjecttype)
        .Field("TestMode", &NpcDropScript::TestMode)
        .Field("TestKill", &NpcDropScript::TestKill)
        .Field("AlertObj", &NpcDropScript::AlertObj)
        .Method("CallManager", &NpcDropScript::CallManager);

    // npcDropScripts is the group's data and CallAllDropScripts its entry point by name. IsCalled
    // is registered too, so scene data can give it a starting value.
    RegisterComponent<NpcDropDownGroupSystem>("NpcDropDownGroupSystem")
        .Field("npcDropScripts", &NpcDropDownGroupSystem::npcDropScripts)
        .Field("IsCalled", &NpcDropDownGroupSystem::IsCalled)
        .Method("CallAllDropScripts", &NpcDropDownGroupSystem::CallAllDropScripts);
}

// Enums and plain records are opened before the components that come after them, which keeps their
// descriptions available while those components' fields are being added. Keep that order when
// adding a type.
void RegisterScenarioTypes() {
    // The five names map to 0 through 4, so AiCar as an object type is 2 and Key_Reward is 4. The
    // text AiCar is also a component name; here it is just an enum value. A new kind needs a line
    // in the enum and a pair here.
    RegisterEnum<ObjectType>({{"AiEnemy", 0}, {"Barrel", 1}, {"AiCar", 2}, {"AiHeliBoss", 3}, {"Key_Reward", 4}});

    // The key ObjectType is bound to the member objectType, so here the text and the C++ name
    // differ in case and neither can be derived from the other. Each Min and Max is a separate
    // key, and nothing in this chain checks that the minimum is the smaller one.
    RegisterComponent<ObjectSpawner>("ObjectSpawner")
        .Field("ObjectPrefab", &ObjectSpawner::ObjectPrefab)
        .Field("ObjectType", &ObjectSpawner::objectType)
        .Field("ObjectSpwanPoints", &ObjectSpawner::ObjectSpwanPoints)
        .Field("MinFireRate", &ObjectSpawner::MinFireRate)
        .Field("MaxFireRate", &ObjectSpawner::MaxFireRate)
        .Field("BarralBlastRadius", &ObjectSpawner::BarralBlastRadius)
        .Field("CarMinFireRate", &ObjectSpawner::CarMinFireRate)
        .Field("CarMaxFireRate", &ObjectSpawner::CarMaxFireRate)
        .Field("CarMinAttackTimeDelay", &ObjectSpawner::CarMinAttackTimeDelay)
        .Field("CarMaxAttackTimeDelay", &ObjectSpawner::CarMaxAttackTimeDelay);

    // RegisterStruct describes a plain value that lives inside other data, not something attached
    // to an object on its own. It has one key, materials.
    RegisterStruct<RandomMaterialSlot>("RandomMaterialSlot").Field("materials", &RandomMaterialSlot::materials);
    // RandomMaterials and NewMats are separate members; filling one in scene data does not fill
    // the other.
    RegisterComponent<MatRandomizerScript>("MatRandomizerScript")
        .Field("myRenderer", &MatRandomizerScript::myRenderer)
        .Field("RandomMaterials", &MatRandomizerScript::RandomMaterials)
        .Field("NewMats", &MatRandomizerScript::NewMats);

    // Each actor and its muzzle are flat keys linked by name alone, such as police1 with
    // police1muzzle, so nothing here stops a mismatched pair. npc and npcai are also two different
    // fields.
    RegisterComponent<LevelTwoManager>("LevelTwoManager")
        .Field("police1", &LevelTwoManager::police1)
        .Field("police2", &LevelTwoManager::police2)
        .Field("hostage", &LevelTwoManager::hostage)
        .Field("npc", &LevelTwoManager::npc)
        .Field("police1muzzle", &LevelTwoManager::police1muzzle)
        .Field("police2muzzle", &LevelTwoManager::police2muzzle)
        .Field("npcmuzzle", &LevelTwoManager::npcmuzzle)
        .Field("npcai", &LevelTwoManager::npcai)
        .Field("PlayerFocusYaw", &LevelTwoManager::PlayerFocusYaw)
        .Method("StartSenario", &LevelTwoManager::StartSenario);

    // Muzzles are named the other way round from LevelTwoManager: muzzle1 goes with npc1 and
    // muzzle2 with npc2, and npc3 has no muzzle key. StartSenario is the callable name in both
    // classes, with that spelling.
    RegisterComponent<LevelNineManager>("LevelNineManager")
        .Field("OrderCorrect", &LevelNineManager::OrderCorrect)
        .Field("npc1", &LevelNineManager::npc1)
        .Field("npc2", &LevelNineManager::npc2)
        .Field("muzzle1", &LevelNineManager::muzzle1)
        .Field("muzzle2", &LevelNineManager::muzzle2)
        .Field("npc3", &LevelNineManager::npc3)
        .Field("hostage", &LevelNineManager::hostage)
        .Method("StartSenario", &LevelNineManager::StartSenario);

    // AllAlerted is a field and AlertAllEnemies a method, so the first can be set by data and the
    // second called by name.
    RegisterComponent<LevelThirteenManager>("LevelThirteenManager")
        .Field("NpcScaredObjs", &LevelThirteenManager::NpcScaredObjs)
        .Field("AllAlerted", &LevelThirteenManager::AllAlerted)
        .Method("AlertAllEnemies", &LevelThirteenManager::AlertAllEnemies);

    // ShowCarAnimator and ShowCarsAnim are distinct fields whose names are easy to confuse; check
    // the pointer beside the key when editing either.
    RegisterComponent<Level22Manager>("Level22Manager")
        .Field("ShowCarAnimator", &Level22Manager::ShowCarAnimator)
        .Field("ShowCarsAnim", &Level22Manager::ShowCarsAnim)
        .Field("MainNpc", &Level22Manager::MainNpc)
        .Field("IsLevelStarted", &Level22Manager::IsLevelStarted)
        .Method("ShowMainNpc", &Level22Manager::ShowMainNpc);

    // MainNpc and IsLevelStarted recur from Level22Manager, but the callable name here is
    // ShowEnemyNpc instead of ShowMainNpc, so a call by name cannot be carried over between the
    // two levels.
    RegisterComponent<Level23Manager>("Level23Manager")
        .Field("MainNpc", &Level23Manager::MainNpc)
        .Field("EnemyNpc", &Level23Manager::EnemyNpc)
        .Field("EnemyOnActiveDelay", &Level23Manager::EnemyOnActiveDelay)
        .Field("IsLevelStarted", &Level23Manager::IsLevelStarted)
        .Method("ShowEnemyNpc", &Level23Manager::ShowEnemyNpc);

    // Registered as a record because EnemyCarParts40 is no component. BoomEffect is left out, so
    // it can be called from C++ but not by name. Empty entries in any of the three lists are
    // tolerated, since BoomEffect tests each reference before using it.
    RegisterStruct<EnemyCarParts40>("EnemyCarParts40")
        .Field("EnemyCarAnimator", &EnemyCarParts40::EnemyCarAnimator)
        .Field("Parts", &EnemyCarParts40::Parts)
        .Field("DestroyedParticals", &EnemyCarParts40::DestroyedParticals);
    // BlastRadius and BlastForce are keys of the manager and not of EnemyCarParts40, whose
    // BoomEffect takes both as arguments, radius first. As both are floats, the compiler would not
    // notice them swapped.
    RegisterComponent<Level40Manager>("Level40Manager")
        .Field("PlayerCar", &Level40Manager::PlayerCar)
        .Field("PlayerMoveNumber", &Level40Manager::PlayerMoveNumber)
        .Field("DelayBetweenMoves", &Level40Manager::DelayBetweenMoves)
        .Field("EnemyCars", &Level40Manager::EnemyCars)
        .Field("EnemyCarExplosive", &Level40Manager::EnemyCarExplosive)
        .Field("BlastRadius", &Level40Manager::BlastRadius)
        .Field("BlastForce", &Level40Manager::BlastForce)
        .Field("KillsOnMove", &Level40Manager::KillsOnMove)
        .Field("IsLevelStarted", &Level40Manager::IsLevelStarted)
        .Field("IsDoNextMove", &Level40Manager::IsDoNextMove)
        .Field("IsEndReached", &Level40Manager::IsEndReached)
        .Method("Move_Process", &Level40Manager::Move_Process);

    // No methods are registered, so this class is reachable by name for its data alone. CanMove
    // and CanMoveNext are separate flags, and the end flag is hasReachedEnd, where Level40Manager
    // has IsEndReached and WalkerScript has EndReached.
    RegisterComponent<PlayerAutoHeliManager>("PlayerAutoHeliManager")
        .Field("myAnimator", &PlayerAutoHeliManager::myAnimator)
        .Field("MoveIndex", &PlayerAutoHeliManager::MoveIndex)
        .Field("TotalMoves", &PlayerAutoHeliManager::TotalMoves)
        .Field("CanMoveNext", &PlayerAutoHeliManager::CanMoveNext)
        .Field("hasReachedEnd", &PlayerAutoHeliManager::hasReachedEnd)
        .Field("CanMove", &PlayerAutoHeliManager::CanMove)
        .Field("TotalEnemies", &PlayerAutoHeliManager::TotalEnemies)
        .Field("NumberOfEnemyPerArea", &PlayerAutoHeliManager::NumberOfEnemyPerArea);

    // StopCar reads like an action but is bound with Field, so it is set as data and cannot be
    // called by name. myAnimator and SceneAnamator are two separate references.
    RegisterComponent<PlayerCarScript>("PlayerCarScript")
        .Field("myAnimator", &PlayerCarScript::myAnimator)
        .Field("SceneAnamator", &PlayerCarScript::SceneAnamator)
        .Field("Wheels", &PlayerCarScript::Wheels)
        .Field("WheelSpeed", &PlayerCarScript::WheelSpeed)
        .Field("Smoke", &PlayerCarScript::Smoke)
        .Field("StopCar", &PlayerCarScript::StopCar)
        .Field("StopingSpeed", &PlayerCarScript::StopingSpeed);

    // The two cut scene chains stand alone: cutsceneCamera and EndCutScene are listed in each, and
    // a key added to one does not appear in the other. PoliceCar and ExtrasToTurnOff are known for
    // this class only.
    RegisterComponent<CutSceneScript_Level01>("CutSceneScript_Level01")
        .Field("cutsceneCamera", &CutSceneScript_Level01::cutsceneCamera)
        .Field("PoliceCar", &CutSceneScript_Level01::PoliceCar)
        .Field("ExtrasToTurnOff", &CutSceneScript_Level01::ExtrasToTurnOff)
        .Method("EndCutScene", &CutSceneScript_Level01::EndCutScene);
    // EndCutScene is virtual, so calling through this pointer runs the override of a derived
    // object. Its text must match the event name in the camera's clip, because that event ends the
    // cut scene. StartCutScene and ended_ are protected and cannot be bound from here.
    RegisterComponent<CutSceneScript_Level02>("CutSceneScript_Level02")
        .Field("cutsceneCamera", &CutSceneScript_Level02::cutsceneCamera)
        .Method("EndCutScene", &CutSceneScript_Level02::EndCutScene);
}
