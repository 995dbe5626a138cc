/*
 * Update adds input to the wanted yaw and pitch, clamps both to their windows and eases the
 * object's rotation towards them. BeginDrag and EndDrag switch the horizontal input between the
 * mouse axis and a constant signed value, which applies only while the track pad is pressed.
 */
#include "combat/PlayerCameraRotation.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatPeers.h"
#include "combat/PlayerMovemet.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/TouchPad.h"
#include "mission/SavedProgress.h"

using namespace engine;

void PlayerCameraRotation::Start() { finalDragValue = DragValue; }

void PlayerCameraRotation::Update() {
    PlayerMovemet* player = combat::peers::ControllerPlayer();
    bool zoomedIn = player && !player->CamCheck;
    float s = zoomedIn ? SavedProgress::LookSensitivity() : 0.5f;
    turnSpeed = s;

    float h = (InAutoDragZone && trackPad && trackPad->pressed()) ? finalDragValue : Input::GetAxisRaw("Mouse X");
    yaw += s * h;
    pitch -= s * Input::GetAxisRaw("Mouse Y");
    // Limits authored the wrong way round must not make std::clamp undefined.
    yaw = std::clamp(yaw, std::min(X_Restrictoins.Min, X_Restrictoins.Max), std::max(X_Restrictoins.Min, X_Restrictoins.Max));
    pitch = std::clamp(pitch, std::min(Y_Restrictions.Min, Y_Restrictions.Max), std::max(Y_Restrictions.Min, Y_Restrictions.Max));

    Quat wanted = math::Euler({pitch, yaw, 0.0f});
    // The cap at 1 makes a long frame land on the wanted rotation instead of overshooting. With
    // damping 5 and a 0.02 s frame, t is 0.1.
    float t = std::min(1.0f, DampingSpeed * Time::deltaTime());
    transform()->setRotation(math::Slerp(transform()->rotation(), wanted, t));
}

void PlayerCameraRotation::BeginDrag(bool IsLeft) {
    InAutoDragZone = true;
    // Taking the absolute value first drops the sign left by the previous drag, so -1 becomes 1 on
    // the right side.
    finalDragValue = IsLeft ? -std::fabs(finalDragValue) : std::fabs(finalDragValue);
    if (Animation* side = (IsLeft ? LeftSlider : RightSlider).get()) side->Play("Intro");
}

void PlayerCameraRotation::EndDrag(bool IsLeft) {
    InAutoDragZone = false;
    if (Animation* side = (IsLeft ? LeftSlider : RightSlider).get()) side->Play("Outer");
}

void PlayerCameraRotation::SetYawAxis() {
    // Centres the window on the current yaw: at 30 degrees it becomes -60 to 120.
    X_Restrictoins.Min = yaw - 90.0f;
    X_Restrictoins.Max = yaw + 90.0f;
}
