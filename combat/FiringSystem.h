#pragma once
// The scope view's weapon: turns "Fire" into shots of the mission's weapon class, resolves each
// shot at once by a ray from the scope view and hands what it hit to ShootDamage. Its object is
// active only while the player looks through the scope, so input is live only then.
#include <memory>
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
struct RaycastHit;
class Animator;
class Collider;
class AudioClip;
class AudioSource;
}

class PlayerMovemet;

class FiringSystem : public engine::Component {
public:
    engine::Ref<engine::AudioSource> GunAudioSource;  // shot and reload sounds
    engine::Ref<PlayerMovemet> playerMovemet;
    GunType gunType = GunType::Sniper;
    engine::Ref<engine::GameObject> SniperButton, RifleButton, RPGButton;
    // Scope-view kick: trigger "Snipper", bool "Rifle", float "RifleFireRate".
    engine::Ref<engine::Animator> CameraShakeAnim;
    engine::LayerMask mask = engine::Layers::kDefaultRaycast;
    float SnipperBulletDelayTime = 0.0f;  // game seconds of slow motion after a sniper hit
    std::vector<engine::TemplateRef> BloodImpact;
    std::vector<engine::Ref<engine::GameObject>> SnipperGunObjects, RifleGunObjects, RPGGunObjects;
    float snipperDamage = 20.0f, rifleDamage = 20.0f;  // per shot; per 1/60 s of holding fire
    float snipperImpactForce = 20.0f, rifleImpactForce = 20.0f;
    float snipperinaccuracy = 0.1f, rifleinaccuracy = 0.1f, RPGinaccuracy = 0.1f;
    float snipperrange = 100.0f, riflerange = 100.0f, RPGrange = 100.0f;
    int snipperBullets = 7, rifleBullets = 30, RPGBullets = 1;  // a full magazine unless authored
    engine::TemplateRef sniperBullet, rifleBullet;
    engine::Ref<engine::Transform> sniperBulletSpawnTransform;
    engine::Ref<engine::Transform> riflecurrentmuzzle;  // muzzle flash; rifle tracers start here
    engine::TemplateRef RPGBullet;
    engine::Ref<engine::Transform> RPGBulletSpawnTransform, RPGcurrentmuzzle;
    engine::Vec3 sniperbulletTarget{0.0f}, riflebulletTarget{0.0f};
    float rifleFireRate = 1.0f;
    bool snipperEnemyDetection = false;

    void Start() override;
    void Update() override;

    void SnipperFire();
    void RifleFire();
    void RPGFire();
    void SpawnSniperBullet();
    void SpawnRifleBullet();
    void SpawnRPGBullet(const engine::RaycastHit& hit);
    void Bullet();
    void SetGun();
    void GunsRealoded();
    void ChangeGun();
    void GunSound(const std::shared_ptr<const engine::AudioClip>& clip);
    void ShootDamage(const engine::RaycastHit& hit, float Damage, float Force);
    void ApplyBloodEffect(const engine::Vec3& pos);

    // Bullets left of the current class.
    int BulletsLeft() const;

private:
    bool CastShot(float inaccuracy, float range, engine::RaycastHit& hit) const;
    void ZoomOut();
    void SetMuzzleFlash(bool on);
    bool LastKillPending() const;
    void SpawnTracer(const engine::TemplateRef& templ, engine::Transform* at, const engine::Vec3& target,
                     engine::Collider* aimed, bool sniper);

    // What the aim point of the next tracer lies on (empty for a shot into the sky).
    engine::Ref<engine::Collider> sniperAimed_, rifleAimed_;
};
