/*
 * Turns the Fire button into hits and projectiles for three weapon classes. The rifle fires in
 * each frame the button is held, the sniper and the launcher on release, and a single ray decides
 * what is hit. Sniper and rifle hits go straight to ShootDamage, which acts by tag; a rocket only
 * receives the hit point as its target. Tracers are separate: SnipperFire and RifleFire store an
 * aim point and collider, which SpawnSniperBullet and SpawnRifleBullet read, so a shot must come
 * before its tracer. On the last kill SpawnTracer starts the slow-motion bullet instead.
 */
#include "combat/FiringSystem.h"

#include <algorithm>
#include <string>

#include "combat/Blast.h"
#include "combat/CombatPeers.h"
#include "combat/DI_System.h"
#include "combat/Indicator.h"
#include "combat/SlowMotionBulletHandler.h"
#include "combat/Explosive_script.h"
#include "combat/FollowCam_Script.h"
#include "combat/PlayerMovemet.h"
#include "combat/RifleBulletScript.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "frontend/SoundManagerScript.h"

using namespace engine;
namespace peers = combat::peers;

namespace {

// RestoreTimeScale also recognises its own slow motion by this value, so no other effect should
// use the same scale. A quarter is exact in binary, which keeps the equality test reliable.
constexpr float kSlowMotionScale = 0.25f;
// rifleDamage is authored per frame of this length: a longer frame deals more, so the damage
// per second does not depend on the frame rate.
constexpr float kRifleDamageFrame = 1.0f / 60.0f;
[[maybe_unused]] constexpr float kSniperTracerSpeed = 1000.0f;

bool IsLivingTargetTag(const std::string& tag) {
    return tag == "EnemyBody" || tag == "EnemyHead" || tag == "NPC";
}

void SetActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetActive(const std::vector<Ref<GameObject>>& objs, bool on) {
    for (const auto& o : objs) SetActive(o, on);
}

Routine RestoreTimeScale(float delay) {
    // The delay is in game seconds: at quarter speed, 0.5 lasts two real seconds.
    co_await WaitForSeconds{delay};
    // A pause or the bullet camera started meanwhile keeps its own scale.
    if (Time::timeScale() == kSlowMotionScale) Time::setTimeScale(1.0f);
}

// A clip slot of the sound service; null while there is none.
SoundManagerScript::Clip ServiceClip(SoundManagerScript::Clip SoundManagerScript::*slot) {
    const SoundManagerScript* s = SoundManagerScript::I.get();
    return s ? s->*slot : nullptr;
}

// A hit's surface counts as reached within this distance.
constexpr float kLineSkin = 0.05f;

// Whether a straight flight from `from` to `to` meets nothing before it gets there (`target`, the
// collider `to` lies on, is where it is going).
bool ClearLine(const Vec3& from, const Vec3& to, const Collider* target, LayerMask mask) {
    const float dist = math::Distance(from, to);
    // The points practically coincide, so there is no useful direction to cast along.
    if (dist < kLineSkin) return true;
    RaycastHit block;
    if (!Physics::Raycast(from, to - from, block, dist, mask, QueryTriggers::Ignore)) return true;
    // On a 10-unit flight a hit at 9.96 counts as arrival, while one at 9.90 on another collider
    // blocks. With a null target only the distance decides.
    return block.collider == target || block.distance >= dist - kLineSkin;
}

void Vibrate() {
    // Vibration stays off until the setting is stored as 1.
    if (Prefs::GetInt("Vibration", 0) == 1) Device::Vibrate();
}

}  // namespace

void FiringSystem::Start() { snipperEnemyDetection = false; }

void FiringSystem::Update() {
    if (!PlayerMovemet::IsFireAble) return;
    if (Input::GetButton("Fire") && gunType == GunType::Rifle) RifleFire();
    if (Input::GetButtonUp("Fire")) {
        switch (gunType) {
        case GunType::Sniper: SnipperFire(); break;
        case GunType::RPG: RPGFire(); break;
        case GunType::Rifle:
            SetMuzzleFlash(false);
            if (CameraShakeAnim) CameraShakeAnim->SetBool("Rifle", false);
            ZoomOut();
            break;
        }
    }
}

bool FiringSystem::CastShot(float inaccuracy, float range, RaycastHit& hit) const {
    const Transform* view = transform();
    // The offsets apply at one unit of distance and so grow with range: an inaccuracy of 0.1 can
    // put a shot 10 units off along each axis at 100 units.
    float a = Random::Range(-inaccuracy, inaccuracy);
    float b = Random::Range(-inaccuracy, inaccuracy);
    Vec3 dir = view->forward() + view->up() * a + view->right() * b;
    return Physics::Raycast(view->position(), dir, hit, range, mask);
}

void FiringSystem::ZoomOut() {
    if (playerMovemet) playerMovemet->OutZoomCall();
}

void FiringSystem::SetMuzzleFlash(bool on) {
    if (riflecurrentmuzzle) riflecurrentmuzzle->gameObject()->SetActive(on);
}

void FiringSystem::SnipperFire() {
    // Spent before the ray is cast, so a miss costs a bullet too.
    --snipperBullets;
    const Transform* spawn = sniperBulletSpawnTransform ? sniperBulletSpawnTransform.get() : transform();
    // Aim for a miss: a point 100 units ahead with no collider, so the tracer still has somewhere
    // to fly.
    sniperbulletTarget = spawn->position() + spawn->forward() * 100.0f;
    sniperAimed_ = {};

    RaycastHit hit;
    if (CastShot(snipperinaccuracy, snipperrange, hit)) {
        const std::string& tag = hit.transform->gameObject()->tag();
        if (IsLivingTargetTag(tag)) {
            Log::Info("SlowMotion Activeted by :" + tag);
            Time::setTimeScale(kSlowMotionScale);
            // The scope view closes 0.3 s after the shot, which would end a longer slow motion's
            // restore with it: the player, who stays active, runs it.
            Component* host = playerMovemet ? static_cast<Component*>(playerMovemet.get()) : this;
            host->StartCoroutine(RestoreTimeScale(SnipperBulletDelayTime));
            // SpawnTracer needs this flag before a sniper shot may become the slow-motion bullet.
            snipperEnemyDetection = true;
        }
        sniperbulletTarget = hit.point;
        sniperAimed_ = hit.collider;
        // The ray's hit deals its damage here, without waiting for the tracer.
        ShootDamage(hit, snipperDamage, snipperImpactForce);
    } else {
        ZoomOut();
    }
    if (CameraShakeAnim) CameraShakeAnim->SetTrigger("Snipper");
    ZoomOut();
}

void FiringSystem::RifleFire() {
    // This method only reads the count; Bullet lowers it.
    if (rifleBullets <= 0) {
        ZoomOut();
        return;
    }
    RaycastHit hit;
    if (!CastShot(rifleinaccuracy, riflerange, hit)) {
        // A miss leaves riflebulletTarget and rifleAimed_ as the last target hit set them.
        SetMuzzleFlash(false);
        if (CameraShakeAnim) CameraShakeAnim->SetBool("Rifle", false);
        return;
    }
    const std::string& tag = hit.transform->gameObject()->tag();
    // Only these tags bring flash, shake and a new tracer aim. Other surfaces still reach
    // ShootDamage below, which also handles tags such as "Key_Reward".
    if (IsLivingTargetTag(tag) || tag == "Explosive") {
        riflebulletTarget = hit.point;
        rifleAimed_ = hit.collider;
        SetMuzzleFlash(true);
        if (CameraShakeAnim) {
            CameraShakeAnim->SetFloat("RifleFireRate", rifleFireRate);
            CameraShakeAnim->SetBool("Rifle", true);
        }
    } else {
        SetMuzzleFlash(false);
        if (CameraShakeAnim) CameraShakeAnim->SetBool("Rifle", false);
    }
    // With rifleDamage 20, a 1/60 s frame deals 20 and a 1/30 s frame 40, both 1200 per second.
    // The force is not scaled.
    ShootDamage(hit, rifleDamage * (Time::deltaTime() / kRifleDamageFrame), rifleImpactForce);
}

void FiringSystem::RPGFire() {
    --RPGBullets;
    RaycastHit hit;
    // No ShootDamage here: the rocket carries its own charge.
    if (CastShot(RPGinaccuracy, RPGrange, hit)) SpawnRPGBullet(hit);
    else ZoomOut();
    if (CameraShakeAnim) CameraShakeAnim->SetTrigger("Snipper");
    ZoomOut();
}

void FiringSystem::SpawnRPGBullet(const RaycastHit& hit) {
    Vibrate();
    if (RPGcurrentmuzzle) RPGcurrentmuzzle->gameObject()->SetActive(true);
    if (!RPGBullet) return;
    const Transform* at = RPGBulletSpawnTransform ? RPGBulletSpawnTransform.get() : transform();
    Vec3 start = at->position();
    Quat facing = at->rotation();
    // The launcher sits below and beside the eye: over cover that the crosshair's ray just
    // clears, the launcher's own line to the hit point runs through it. Then the rocket leaves
    // from the aim ray, beside the launcher, and flies along it.
    const Vec3 eye = transform()->position();
    // The first test catches a launcher poking through something near the eye, the second an
    // obstacle between launcher and hit point.
    if (!ClearLine(eye, start, nullptr, mask) || !ClearLine(start, hit.point, hit.collider, mask)) {
        const float reach = math::Distance(eye, hit.point);
        const Vec3 dir = reach > 0 ? (hit.point - eye) / reach : transform()->forward();
        // Projects the launcher onto the aim ray. With the launcher 0.6 ahead of the eye, the
        // rocket starts 0.6 along the ray; the clamp keeps it from starting behind the eye or past
        // the hit.
        start = eye + dir * std::clamp(glm::dot(start - eye, dir), 0.0f, reach);
        facing = math::LookRotation(dir);
    }
    GameObject* rocket = world().Instantiate(RPGBullet, start, facing);
    if (!rocket) return;
    // Changes the radius on the spawned rocket, not on the template, so other missions keep the
    // authored value.
    if (peers::MissionLevel() == 30)
        if (auto* charge = rocket->GetComponent<Explosive_script>()) charge->Blast_radius = 2.5f;
    // A fixed point: the rocket does not follow a target that moves away.
    if (auto* mover = rocket->GetComponent<FollowCam_Script>()) mover->target = hit.point;
    GunSound(ServiceClip(&SoundManagerScript::SnipperGunSound));
}

bool FiringSystem::LastKillPending() const {
    // A true result guarantees that playerMovemet is set, and SpawnTracer dereferences it on that
    // basis.
    if (!playerMovemet || !playerMovemet->IsLastKill) return false;
    std::optional<int> left = peers::TotalEnemies();
    // Without a mission controller there is no count, and the answer is false rather than "none
    // left".
    return left && *left <= 0;
}

void FiringSystem::SpawnTracer(const TemplateRef& templ, Transform* at, const Vec3& target, Collider* aimed,
                               bool sniper) {
    // A sniper shot must also have hit a living target; for the rifle the pending last kill is
    // enough.
    if (sniper ? LastKillPending() && snipperEnemyDetection : LastKillPending()) {
        peers::TurnOffLevelSounds();
        peers::PlayerUIToggle(false);
        peers::HidePlayerControlCanvas();
        // The rifle's damage is passed as authored, without the frame-time scaling of RifleFire.
        Damage d = sniper ? Damage(snipperDamage, snipperImpactForce) : Damage(rifleDamage, rifleImpactForce);
        GameObject* rig = playerMovemet->slowMotionBullet.get();
        if (auto* handler = rig ? rig->GetComponent<SlowMotionBulletHandler>() : nullptr)
            handler->StartSlomoBullet(d, target, aimed);
        if (GameObject* di = playerMovemet->DiSystemScript.get())
            if (auto* system = di->GetComponent<DI_System>()) system->FadeHolder(0.0f);
        // The slow-motion bullet replaces the shot's tracer and gun sound.
        return;
    }
    if (!at) at = transform();
    GameObject* tracer = templ ? world().Instantiate(templ, at->position(), at->rotation()) : nullptr;
    GunSound(ServiceClip(sniper ? &SoundManagerScript::SnipperGunSound : &SoundManagerScript::RifleGunSound));
    if (auto* bullet = tracer ? tracer->GetComponent<RifleBulletScript>() : nullptr) {
        // Rifle tracers keep the speed of their template.
        if (sniper) bullet->speed = kSniperTracerSpeed;
        bullet->target = target;
        bullet->aimedCollider = aimed;
    }
}

void FiringSystem::SpawnSniperBullet() {
    Vibrate();
    SpawnTracer(sniperBullet, sniperBulletSpawnTransform.get(), sniperbulletTarget, sniperAimed_.get(), true);
}

void FiringSystem::SpawnRifleBullet() {
    Vibrate();
    SpawnTracer(rifleBullet, riflecurrentmuzzle.get(), riflebulletTarget, rifleAimed_.get(), false);
}

// Kept apart from RifleFire, which runs every frame: counting there would empty 30 rounds in half
// a second at 60 frames per second.
void FiringSystem::Bullet() { --rifleBullets; }

void FiringSystem::SetGun() {
    // The shake controller keys the sniper's tracer event on the class; the launcher shares its trigger.
    if (CameraShakeAnim && CameraShakeAnim->HasParameter("GunType"))
        CameraShakeAnim->SetInteger("GunType", static_cast<int>(gunType));
    // All models go off before one set goes on, so an object listed for two classes ends up
    // visible.
    SetActive(SnipperGunObjects, false);
    SetActive(RifleGunObjects, false);
    SetActive(RPGGunObjects, false);
    switch (gunType) {
    case GunType::Sniper: SetActive(SnipperGunObjects, true); break;
    case GunType::Rifle: SetActive(RifleGunObjects, true); break;
    case GunType::RPG: SetActive(RPGGunObjects, true); break;
    }
}

// Refills all three classes to these fixed counts, whatever was authored.
void FiringSystem::GunsRealoded() {
    snipperBullets = 7;
    rifleBullets = 30;
    RPGBullets = 1;
}

// Toggles sniper and rifle; the launcher goes to sniper. The models stay as they are until SetGun
// runs.
void FiringSystem::ChangeGun() { gunType = gunType == GunType::Sniper ? GunType::Rifle : GunType::Sniper; }

int FiringSystem::BulletsLeft() const {
    switch (gunType) {
    case GunType::Sniper: return snipperBullets;
    case GunType::Rifle: return rifleBullets;
    case GunType::RPG: return RPGBullets;
    }
    return 0;
}

void FiringSystem::GunSound(const std::shared_ptr<const AudioClip>& clip) {
    if (GunAudioSource && clip) GunAudioSource->PlayOneShot(clip);
}

void FiringSystem::ShootDamage(const RaycastHit& hit, float Damage, float Force) {
    // Tags are read from the object that owns the collider, which need not be the object of
    // hit.transform.
    GameObject& obj = *hit.collider->gameObject();
    Log::Info("Give Damage :- " + obj.name());

    if (obj.CompareTag("EnemyBody") || obj.CompareTag("EnemyHead")) {
        // One blood effect for each character reported hit, all at the same point.
        for (int n = peers::HitTargetCharacters(obj, true); n > 0; --n) ApplyBloodEffect(hit.point);
        if (peers::ApplyBodyPartDamage(obj, Damage, Force, false)) ApplyBloodEffect(hit.point);
        peers::HitVehicles(obj, Damage);
        Indicator::HideFirst();
    }
    if (obj.CompareTag("NPC")) {
        for (int n = peers::HitTargetCharacters(obj, false); n > 0; --n) ApplyBloodEffect(hit.point);
        peers::HitGroupManagers(obj);
        Indicator::HideFirst();
    }
    if (obj.CompareTag("Explosive")) {
        combat::ExplodeHazards(obj);
        Indicator::HideFirst();
    }
    if (obj.CompareTag("MissionFailed")) {
        if (auto* anim = obj.GetComponent<Animator>()) anim->SetBool("Dead", true);
        // If the level-two scenario starts, the mission neither completes nor fails here.
        // Otherwise a tricky mission counts this hit as success, and any other fails with the
        // target set to follow first.
        if (!peers::StartLevelTwoScenario()) {
            if (peers::TrickyMission()) {
                peers::MissionComplete();
            } else {
                peers::SetTargetToFollow(obj.transform());
                peers::MissionFailed();
            }
        }
        // Runs whichever outcome was chosen above.
        for (int n = peers::MarkNpcKilled(obj); n > 0; --n) ApplyBloodEffect(hit.point);
        Indicator::HideFirst();
    }
    if (obj.CompareTag("Key_Reward")) {
        peers::AddKeyOnHit(1);
        world().Destroy(hit.transform ? hit.transform->gameObject() : &obj);
        return;
    }
}

void FiringSystem::ApplyBloodEffect(const Vec3& pos) {
    // No blood while the last kill is pending, when SpawnTracer may hand over to the slow-motion
    // bullet.
    if (LastKillPending()) return;
    if (BloodImpact.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three effects give 0 to 2. The
    // check for an empty list must come first.
    const TemplateRef& fx = BloodImpact[static_cast<size_t>(Random::Range(0, static_cast<int>(BloodImpact.size())))];
    if (fx) world().Instantiate(fx, pos, Quat{1, 0, 0, 0});
}
