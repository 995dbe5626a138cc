#pragma once
// The player's state: the zoom cycle (aim, zoom in to the scope view, zoom out, reload),
// health and death, the weapon models on the character and the aim button.
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class FiringSystem;

class PlayerMovemet : public engine::Component {
public:
    engine::Ref<FiringSystem> firingSystem;  // its object is the scope view, active only zoomed in
    engine::Ref<engine::GameObject> slowMotionBullet;  // object of the bullet camera handler
    float MaxHealth = 100.0f, CurrentHealth = 100.0f;
    bool IsInvunerable = false;
    // Character: trigger "Aim", bool "InAim", trigger "Reload", trigger "Dead".
    engine::Ref<engine::Animator> PlayerAnim;
    std::vector<engine::Ref<engine::GameObject>> PlayerCameraObjs;  // the unzoomed view rig
    engine::Ref<engine::GameObject> PlayerSniperGun, PlayerRifleGun, PlayerRPGGun;
    engine::Ref<engine::Camera> PlayerCamera;
    float NormalFOV = 60.0f, ZoomFOV = 20.0f;
    float ZoomInSpeed = 0.01f, ZoomOutSpeed = 0.01f;
    static inline bool IsFireAble = false;  // set by the first aim, never cleared
    bool CamCheck = true;                   // not zoomed in
    bool InAim = false;
    bool CanAim = false;
    bool Reloading = false;
    engine::Ref<engine::GameObject> AimBtn;
    std::vector<engine::Ref<engine::GameObject>> HandTutorial;
    bool IsLastKill = false;
    engine::Ref<engine::GameObject> DiSystemScript;  // object of the damage-direction indicator system

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void InZoomCall();
    void OutZoomCall();
    void AimBtnActive();
    void SetAimBtn_Active(bool Valx);
    void Die();

    GunType gunType() const;

private:
    // The indicator system's in-sight test follows the view in use.
    void SetIndicatorCamera(engine::Camera* cam);
    engine::Routine ZoomIn();
    engine::Routine ZoomOut();
    engine::Routine ReloadWait();
    engine::RoutineHandle zoomIn_;
    engine::RoutineHandle zoomOut_;  // running zoom-out, until its reload decision
};
