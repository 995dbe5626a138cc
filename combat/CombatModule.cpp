/*
 * Ties the combat classes to the string names under which scene data reaches them. Enums and
 * records are registered before the components whose fields may use them, then each component
 * lists its fields and methods through member pointers. The compiler checks the pointers but not
 * the strings, so a mistyped key still builds. The function has to run before a scene is loaded.
 * Renaming a C++ member means updating its pointer here, while changing a string also breaks the
 * data written with it.
 */
#include "combat/CombatModule.h"

#include "combat/CombatTypes.h"
#include "combat/FiringSystem.h"
#include "combat/FollowCam_Script.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/PlayerInputScript.h"
#include "combat/PlayerMovemet.h"
#include "combat/CameraMovementScript.h"
#include "combat/CameraPosByMission.h"
#include "combat/WaterCameraAdderScript.h"
#include "combat/DI_System.h"
#include "combat/DamageIndicator.h"
#include "combat/Indicator.h"
#include "combat/SlomoBulletTestScript.h"
#include "combat/SlowMotionBulletHandler.h"
#include "combat/TestIndicator.h"
#include "combat/slowmobullet.h"
#include "combat/SelfDestroy.h"
#include "combat/DisableThisObject.h"
#include "combat/DisableObj.h"
#include "combat/FireSoundScript.h"
#include "combat/Explosive_script.h"
#include "combat/ElectricShock_Script.h"
#include "combat/RifleBulletScript.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TouchPad.h"

using namespace engine;

void RegisterCombatTypes() {
    // Each name is paired with an integer, and both must agree with GunType's enumerators; a new
    // gun needs an entry here as well.
    RegisterEnum<GunType>({{"Sniper", 0}, {"Rifle", 1}, {"RPG", 2}});
    // Damage and RangeValues are plain records, registered with RegisterStruct, so they can be
    // filled field by field inside other data but are not components that an object can carry.
    RegisterStruct<Damage>("Damage").Field("damage", &Damage::damage).Field("force", &Damage::force);
    RegisterStruct<RangeValues>("RangeValues").Field("Min", &RangeValues::Min).Field("Max", &RangeValues::Max);

    // Many settings repeat per gun under their own prefix, and the spelling differs between them:
    // snipperBullets and sniperBullet are two separate keys. Damage and impact force have sniper
    // and rifle keys only, while inaccuracy, range and bullets have an RPG entry too. The three
    // Fire methods follow the same split by gun.
    RegisterComponent<FiringSystem>("FiringSystem")
        .Field("GunAudioSource", &FiringSystem::GunAudioSource)
        .Field("playerMovemet", &FiringSystem::playerMovemet)
        .Field("gunType", &FiringSystem::gunType)
        .Field("SniperButton", &FiringSystem::SniperButton)
        .Field("RifleButton", &FiringSystem::RifleButton)
        .Field("RPGButton", &FiringSystem::RPGButton)
        .Field("CameraShakeAnim", &FiringSystem::CameraShakeAnim)
        .Field("mask", &FiringSystem::mask)
        .Field("SnipperBulletDelayTime", &FiringSystem::SnipperBulletDelayTime)
        .Field("BloodImpact", &FiringSystem::BloodImpact)
        .Field("SnipperGunObjects", &FiringSystem::SnipperGunObjects)
        .Field("RifleGunObjects", &FiringSystem::RifleGunObjects)
        .Field("RPGGunObjects", &FiringSystem::RPGGunObjects)
        .Field("snipperDamage", &FiringSystem::snipperDamage)
        .Field("rifleDamage", &FiringSystem::rifleDamage)
        .Field("snipperImpactForce", &FiringSystem::snipperImpactForce)
        .Field("rifleImpactForce", &FiringSystem::rifleImpactForce)
        .Field("snipperinaccuracy", &FiringSystem::snipperinaccuracy)
        .Field("rifleinaccuracy", &FiringSystem::rifleinaccuracy)
        .Field("RPGinaccuracy", &FiringSystem::RPGinaccuracy)
        .Field("snipperrange", &FiringSystem::snipperrange)
        .Field("riflerange", &FiringSystem::riflerange)
        .Field("RPGrange", &FiringSystem::RPGrange)
        .Field("snipperBullets", &FiringSystem::snipperBullets)
        .Field("rifleBullets", &FiringSystem::rifleBullets)
        .Field("RPGBullets", &FiringSystem::RPGBullets)
        .Field("sniperBullet", &FiringSystem::sniperBullet)
        .Field("rifleBullet", &FiringSystem::rifleBullet)
        .Field("sniperBulletSpawnTransform", &FiringSystem::sniperBulletSpawnTransform)
        .Field("riflecurrentmuzzle", &FiringSystem::riflecurrentmuzzle)
        .Field("RPGBullet", &FiringSystem::RPGBullet)
        .Field("RPGBulletSpawnTransform", &FiringSystem::RPGBulletSpawnTransform)
        .Field("RPGcurrentmuzzle", &FiringSystem::RPGcurrentmuzzle)
        .Field("sniperbulletTarget", &FiringSystem::sniperbulletTarget)
        .Field("riflebulletTarget", &FiringSystem::riflebulletTarget)
        .Field("rifleFireRate", &FiringSystem::rifleFireRate)
        .Method("SnipperFire", &FiringSystem::SnipperFire)
        .Method("RifleFire", &FiringSystem::RifleFire)
        .Method("RPGFire", &FiringSystem::RPGFire)
        .Method("SpawnSniperBullet", &FiringSystem::SpawnSniperBullet)
        .Method("SpawnRifleBullet", &FiringSystem::SpawnRifleBullet)
        .Method("Bullet", &FiringSystem::Bullet)
        .Method("SetGun", &FiringSystem::SetGun)
        .Method("GunsRealoded", &FiringSystem::GunsRealoded)
        .Method("ChangeGun", &FiringSystem::ChangeGun);

    // The key time is used again by slowmobullet below; keys belong to their component, so the two
    // do not clash.
    RegisterComponent<FollowCam_Script>("FollowCam_Script")
        .Field("target", &FollowCam_Script::target)
        .Field("time", &FollowCam_Script::time)
        .Field("stopDistance", &FollowCam_Script::stopDistance);

    // This is the class that peers::ControllerPlayer returns from the mission controller.
    // MaxHealth and CurrentHealth are separate keys, so data can set one without the other and has
    // to keep them consistent.
    RegisterComponent<PlayerMovemet>("PlayerMovemet")
        .Field("firingSystem", &PlayerMovemet::firingSystem)
        .Field("slowMotionBullet", &PlayerMovemet::slowMotionBullet)
        .Field("MaxHealth", &PlayerMovemet::MaxHealth)
        .Field("CurrentHealth", &PlayerMovemet::CurrentHealth)
        .Field("IsInvunerable", &PlayerMovemet::IsInvunerable)
        .Field("PlayerAnim", &PlayerMovemet::PlayerAnim)
        .Field("PlayerCameraObjs", &PlayerMovemet::PlayerCameraObjs)
        .Field("PlayerSniperGun", &PlayerMovemet::PlayerSniperGun)
        .Field("PlayerRifleGun", &PlayerMovemet::PlayerRifleGun)
        .Field("PlayerRPGGun", &PlayerMovemet::PlayerRPGGun)
        .Field("PlayerCamera", &PlayerMovemet::PlayerCamera)
        .Field("NormalFOV", &PlayerMovemet::NormalFOV)
        .Field("ZoomFOV", &PlayerMovemet::ZoomFOV)
        .Field("ZoomInSpeed", &PlayerMovemet::ZoomInSpeed)
        .Field("ZoomOutSpeed", &PlayerMovemet::ZoomOutSpeed)
        .Field("CamCheck", &PlayerMovemet::CamCheck)
        .Field("AimBtn", &PlayerMovemet::AimBtn)
        .Field("HandTutorial", &PlayerMovemet::HandTutorial)
        .Field("IsLastKill", &PlayerMovemet::IsLastKill)
        .Field("DiSystemScript", &PlayerMovemet::DiSystemScript)
        .Method("InZoomCall", &PlayerMovemet::InZoomCall)
        .Method("OutZoomCall", &PlayerMovemet::OutZoomCall)
        .Method("AimBtnActive", &PlayerMovemet::AimBtnActive)
        .Method("SetAimBtn_Active", &PlayerMovemet::SetAimBtn_Active)
        .Method("Die", &PlayerMovemet::Die);

    // X_Restrictoins is spelled this way both in the key and in the member, unlike Y_Restrictions,
    // so data has to use that exact form.
    RegisterComponent<PlayerCameraRotation>("PlayerCameraRotation")
        .Field("trackPad", &PlayerCameraRotation::trackPad)
        .Field("turnSpeed", &PlayerCameraRotation::turnSpeed)
        .Field("DampingSpeed", &PlayerCameraRotation::DampingSpeed)
        .Field("X_Restrictoins", &PlayerCameraRotation::X_Restrictoins)
        .Field("Y_Restrictions", &PlayerCameraRotation::Y_Restrictions)
        .Field("yaw", &PlayerCameraRotation::yaw)
        .Field("pitch", &PlayerCameraRotation::pitch)
        .Field("DragValue", &PlayerCameraRotation::DragValue)
        .Field("LeftSlider", &PlayerCameraRotation::LeftSlider)
        .Field("RightSlider", &PlayerCameraRotation::RightSlider)
        .Method("BeginDrag", &PlayerCameraRotation::BeginDrag)
        .Method("EndDrag", &PlayerCameraRotation::EndDrag)
        .Method("SetYawAxis", &PlayerCameraRotation::SetYawAxis);

    // No fields or methods are listed, but the entry is still needed for scene data to name the
    // component.
    RegisterComponent<PlayerInputScript>("PlayerInputScript");

    // ExplodeHazards calls ExplodeObject directly on this component, so the method is reached both
    // from C++ and by its registered name; a change to its parameters affects both routes.
    RegisterComponent<Explosive_script>("Explosive_script")
        .Field("Blast_radius", &Explosive_script::Blast_radius)
        .Field("Blast_force", &Explosive_script::Blast_force)
        .Field("ExplosionFX", &Explosive_script::ExplosionFX)
        .Field("ExplotionSoundSource", &Explosive_script::ExplotionSoundSource)
        .Field("NormalBarrel", &Explosive_script::NormalBarrel)
        .Field("BrokenBarrel", &Explosive_script::BrokenBarrel)
        .Field("BrokenBarrelParts", &Explosive_script::BrokenBarrelParts)
        .Field("DeathDelay", &Explosive_script::DeathDelay)
        .Field("IsRpg", &Explosive_script::IsRpg)
        .Method("ExplodeObject", &Explosive_script::ExplodeObject)
        .Method("DestroyBarrel", &Explosive_script::DestroyBarrel);

    // The five fields repeat keys of Explosive_script, but each pointer leads to this class's own
    // member. ExplodeHazards looks for both components, so an object that carries both sets off
    // both.
    RegisterComponent<ElectricShock_Script>("ElectricShock_Script")
        .Field("Blast_radius", &ElectricShock_Script::Blast_radius)
        .Field("Blast_force", &ElectricShock_Script::Blast_force)
        .Field("ExplosionFX", &ElectricShock_Script::ExplosionFX)
        .Field("ExplotionSoundSource", &ElectricShock_Script::ExplotionSoundSource)
        .Field("DeathDelay", &ElectricShock_Script::DeathDelay)
        .Method("ElectricShockExplode", &ElectricShock_Script::ElectricShockExplode);

    // The field Slowmobullet and the component slowmobullet below differ only in the case of one
    // letter; one is a member and the other a class, so they cannot stand in for each other.
    RegisterComponent<SlowMotionBulletHandler>("SlowMotionBulletHandler")
        .Field("Slowmobullet", &SlowMotionBulletHandler::Slowmobullet);
    RegisterComponent<slowmobullet>("slowmobullet")
        .Field("time", &slowmobullet::time)
        .Field("speed", &slowmobullet::speed)
        .Field("target", &slowmobullet::target)
        .Field("CameraObj", &slowmobullet::CameraObj)
        .Field("Barrel", &slowmobullet::Barrel)
        .Field("BloodImpact", &slowmobullet::BloodImpact)
        .Field("BulletData", &slowmobullet::BulletData)
        .Field("IsHeadShot", &slowmobullet::IsHeadShot);
    RegisterComponent<SlomoBulletTestScript>("SlomoBulletTestScript")
        .Field("slowMotionBulletHandler", &SlomoBulletTestScript::slowMotionBulletHandler)
        .Field("target", &SlomoBulletTestScript::target);

    // The references are set from data, and OnBulletHit is listed so that it can be reached by
    // name; any other method added to the class stays out of reach of data until it has its own
    // line here.
    RegisterComponent<DI_System>("DI_System")
        .Field("indicatorPrefab", &DI_System::indicatorPrefab)
        .Field("holder", &DI_System::holder)
        .Field("camera", &DI_System::camera)
        .Field("player", &DI_System::player)
        .Field("hurtScreen", &DI_System::hurtScreen)
        .Method("OnBulletHit", &DI_System::OnBulletHit);
    RegisterComponent<DamageIndicator>("DamageIndicator")
        .Field("MaxTimer", &DamageIndicator::MaxTimer)
        .Field("ZoomIn_pointer", &DamageIndicator::ZoomIn_pointer)
        .Field("ZoomOut_pointer", &DamageIndicator::ZoomOut_pointer);
    RegisterComponent<Indicator>("Indicator")
        .Field("IndicatorCanvas", &Indicator::IndicatorCanvas)
        .Field("PlayerCameraScale", &Indicator::PlayerCameraScale)
        .Field("GuncameraScale", &Indicator::GuncameraScale);
    // Registered by name alone, as with PlayerInputScript: a field added to the class needs its
    // own Field line before data can set it.
    RegisterComponent<TestIndicator>("TestIndicator");

    // Both values are read once, in Start, so they have to be loaded before it runs; a later
    // change does not move the camera.
    RegisterComponent<CameraPosByMission>("CameraPosByMission")
        .Field("HeliCameraPos_Level17", &CameraPosByMission::HeliCameraPos_Level17)
        .Field("TestMode", &CameraPosByMission::TestMode);
    RegisterComponent<WaterCameraAdderScript>("WaterCameraAdderScript")
        .Field("Cameras", &WaterCameraAdderScript::Cameras)
        .Field("IsTestMode", &WaterCameraAdderScript::IsTestMode);
    // Start copies sensitivity into the unlisted sensitivityAmt, which Update multiplies by, so
    // data reaches it indirectly: a sensitivity of 2 gives 2 degrees of yaw per unit of mouse
    // input at time scale 1. myTransform is listed too, but Start replaces whatever data gave it
    // with the component's own transform. The running angles and quaternions are left out because
    // Update recomputes them.
    RegisterComponent<CameraMovementScript>("CameraMovementScript")
        .Field("sensitivity", &CameraMovementScript::sensitivity)
        .Field("minimumX", &CameraMovementScript::minimumX)
        .Field("maximumX", &CameraMovementScript::maximumX)
        .Field("minimumY", &CameraMovementScript::minimumY)
        .Field("maximumY", &CameraMovementScript::maximumY)
        .Field("smoothSpeed", &CameraMovementScript::smoothSpeed)
        .Field("myTransform", &CameraMovementScript::myTransform)
        .Field("dzAiming", &CameraMovementScript::dzAiming)
        .Field("invertVerticalLook", &CameraMovementScript::invertVerticalLook)
        .Field("thirdPerson", &CameraMovementScript::thirdPerson);

    RegisterComponent<SelfDestroy>("SelfDestroy").Field("delay", &SelfDestroy::delay);
    RegisterComponent<DisableThisObject>("DisableThisObject").Field("delay", &DisableThisObject::delay);
    // The key is DestoryTime, spelled as the member is, where the two components above use delay.
    RegisterComponent<DisableObj>("DisableObj").Field("DestoryTime", &DisableObj::DestoryTime);
    RegisterComponent<FireSoundScript>("FireSoundScript")
        .Field("Fires", &FireSoundScript::Fires)
        .Field("FireRate", &FireSoundScript::FireRate);

    // The keys target, speed and IsHeadShot also exist on slowmobullet. The two classes are bound
    // separately, so a key renamed in one leaves the other's data untouched.
    RegisterComponent<RifleBulletScript>("RifleBulletScript")
        .Field("target", &RifleBulletScript::target)
        .Field("speed", &RifleBulletScript::speed)
        .Field("DestroyTime", &RifleBulletScript::DestroyTime)
        .Field("IsHeadShot", &RifleBulletScript::IsHeadShot);
}
