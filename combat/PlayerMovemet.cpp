/*
 * Runs the aiming cycle as coroutines, while Update handles the buttons and shows the model of the
 * current gun. The Aim input arms the cycle, Fire then starts ZoomIn, and OutZoomCall leads back
 * through ZoomOut, which ends in a reload if the gun is empty. CamCheck tells other components
 * which view is in use, and the two routine handles keep the zooms from overlapping. Die takes the
 * same way out of the scope view.
 */
#include "combat/PlayerMovemet.h"

#include "combat/DI_System.h"
#include <algorithm>
#include <utility>

#include "combat/CombatPeers.h"
#include "combat/FiringSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "frontend/SoundManagerScript.h"

using namespace engine;
namespace peers = combat::peers;

namespace {

constexpr float kReloadSeconds = 2.16f;

void SetActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Fraction of the remaining gap to close in one step, kept within 0 to 1 so that a long frame
// cannot carry the field of view past its goal.
float Step(float speed) { return std::min(1.0f, std::max(0.0f, Time::deltaTime() * speed)); }

}  // namespace

void PlayerMovemet::Start() {
    Reloading = false;
    CurrentHealth = MaxHealth;
}

GunType PlayerMovemet::gunType() const { return firingSystem ? firingSystem->gunType : GunType::Sniper; }

void PlayerMovemet::Update() {
    // While reloading, input is ignored and the aim button is hidden again every frame, even if
    // something else switched it on.
    if (Reloading) {
        SetActive(AimBtn, false);
        return;
    }
    if (CurrentHealth <= 0) return;

    GunType gun = gunType();
    if (FiringSystem* fs = firingSystem.get()) {
        // Indexed by the numeric value of GunType, so the order here has to match the enum. The
        // current gun's button becomes AimBtn, which the rest of the class shows and hides.
        const Ref<GameObject>* buttons[] = {&fs->SniperButton, &fs->RifleButton, &fs->RPGButton};
        for (int i = 0; i < 3; ++i)
            if (i != static_cast<int>(gun)) SetActive(*buttons[i], false);
        AimBtn = *buttons[static_cast<int>(gun)];
    }
    SetActive(PlayerSniperGun, gun == GunType::Sniper);
    SetActive(PlayerRifleGun, gun == GunType::Rifle);
    SetActive(PlayerRPGGun, gun == GunType::RPG);

    if (Input::GetButton("Aim")) {
        CanAim = true;
        IsFireAble = true;
        InAim = false;
        SetActive(AimBtn, false);
    }
    // InAim blocks a second zoom from another press until the Aim input or AimBtnActive clears it.
    if (CanAim && Input::GetButtonDown("Fire") && !InAim) {
        InAim = true;
        InZoomCall();
    }
}

void PlayerMovemet::OnDisable() {
    zoomIn_ = {};  // routines end with the object
    zoomOut_ = {};
}

// One zoom routine at a time: two running side by side pull the field of view against each
// other and neither ever ends. A press during the zoom-out takes over from the current field of
// view, unless the gun is empty: then the zoom-out runs on to its reload.
void PlayerMovemet::InZoomCall() {
    if (zoomOut_) {
        if (firingSystem && firingSystem->BulletsLeft() <= 0) return;
        StopCoroutine(std::exchange(zoomOut_, {}));
    }
    if (zoomIn_) StopCoroutine(std::exchange(zoomIn_, {}));
    zoomIn_ = StartCoroutine(ZoomIn());
    for (const auto& hint : HandTutorial) SetActive(hint, false);
}

void PlayerMovemet::OutZoomCall() {
    // A repeated call starts the zoom-out afresh, including its opening delay, but the field of
    // view carries on from its current value.
    if (zoomOut_) StopCoroutine(std::exchange(zoomOut_, {}));
    zoomOut_ = StartCoroutine(ZoomOut());
}

Routine PlayerMovemet::ZoomIn() {
    // Cleared before the zoom starts, so code that reads CamCheck treats the whole zoom-in as
    // zoomed, even though the scope view comes on only at the end.
    CamCheck = false;
    if (PlayerAnim) {
        PlayerAnim->SetTrigger("Aim");
        PlayerAnim->SetBool("InAim", true);
    }
    // Each step closes part of the remaining gap, so the goal itself may never be reached exactly.
    // The margin ends the loop: with ZoomFOV 20 it stops at 23 or below.
    while (PlayerCamera && PlayerCamera->fieldOfView > ZoomFOV + 3.0f) {
        PlayerCamera->fieldOfView += (ZoomFOV - PlayerCamera->fieldOfView) * Step(ZoomInSpeed);
        co_await WaitForFixedUpdate{};
    }
    // CamCheck is false by now, so this switches the unzoomed rig off; the same line in ZoomOut
    // switches it on.
    for (const auto& o : PlayerCameraObjs) SetActive(o, CamCheck);
    if (FiringSystem* fs = firingSystem.get()) {
        fs->SetGun();
        fs->gameObject()->SetActive(true);
        SetIndicatorCamera(fs->GetComponentInChildren<Camera>());
    }
    zoomIn_ = {};
}

Routine PlayerMovemet::ZoomOut() {
    // Dying mid zoom-in must not switch the scope view on afterwards.
    if (zoomIn_) StopCoroutine(std::exchange(zoomIn_, {}));
    CamCheck = true;
    // With a rifle the view switches back at once; the other guns hold the scope view for 0.3
    // seconds first.
    if (gunType() != GunType::Rifle) co_await WaitForSeconds{0.3f};
    for (const auto& o : PlayerCameraObjs) SetActive(o, CamCheck);
    if (firingSystem) firingSystem->gameObject()->SetActive(false);
    SetIndicatorCamera(PlayerCamera.get());
    // Mirrors the loop in ZoomIn with a margin of 1: for NormalFOV 60 it ends at 59 or above.
    while (PlayerCamera && NormalFOV > PlayerCamera->fieldOfView + 1.0f) {
        PlayerCamera->fieldOfView += (NormalFOV - PlayerCamera->fieldOfView) * Step(ZoomOutSpeed);
        co_await WaitForFixedUpdate{};
    }
    if (PlayerAnim) {
        PlayerAnim->ResetTrigger("Aim");
        PlayerAnim->SetBool("InAim", false);
    }
    CanAim = false;
    co_await WaitForSeconds{0.2f};
    // From here InZoomCall no longer sees a zoom-out to take over or leave running.
    zoomOut_ = {};
    if (firingSystem && firingSystem->BulletsLeft() <= 0) {
        // Makes Update return early until ReloadWait clears the flag.
        Reloading = true;
        if (PlayerAnim) PlayerAnim->SetTrigger("Reload");
        firingSystem->GunsRealoded();
        if (const SoundManagerScript* s = SoundManagerScript::I.get()) firingSystem->GunSound(s->ReloadSound);
        StartCoroutine(ReloadWait());
    } else if (CurrentHealth > 0) {
        SetActive(AimBtn, true);
    }
}

Routine PlayerMovemet::ReloadWait() {
    co_await WaitForSeconds{kReloadSeconds};
    Reloading = false;
    SetActive(AimBtn, true);
}

void PlayerMovemet::AimBtnActive() {
    CanAim = true;
    IsFireAble = true;
    InAim = false;
}

void PlayerMovemet::SetAimBtn_Active(bool Valx) { SetActive(AimBtn, Valx); }

// The animation, sound and mission failure follow at once, without waiting for the zoom-out to
// finish.
void PlayerMovemet::Die() {
    OutZoomCall();
    SetActive(AimBtn, false);
    if (PlayerAnim) {
        PlayerAnim->SetBool("InAim", false);
        PlayerAnim->SetTrigger("Dead");
    }
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->PlayerDeathSound);
    peers::MissionFailed();
}

void PlayerMovemet::SetIndicatorCamera(Camera* cam) {
    GameObject* di = DiSystemScript.get();
    if (auto* system = di ? di->GetComponent<DI_System>() : nullptr) system->camera = cam;
}
