/*
 * Turns two mouse axes into a camera rotation. Start stores the base rotation and the working
 * sensitivity. Update then adds input to the angles, limits them and eases the transform towards
 * the result.
 */
#include "combat/CameraMovementScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void CameraMovementScript::Start() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->setConstraints(rb->constraints() | RigidbodyConstraints::FreezeRotation);
    myTransform = transform();
    originalRotation = transform()->localRotation();
    // Copied once, so a later change to sensitivity has no effect on Update.
    sensitivityAmt = sensitivity;
    Cursor::SetVisible(false);
}

void CameraMovementScript::Update() {
    Inputs = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
    const float scale = Time::timeScale();
    const float dt = Time::deltaTime();
    if (scale == 0.0f || dt == 0.0f) {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
        return;
    }
    const float before = rotationX;
    if (!dzAiming) {
        rotationX += Inputs.x * sensitivityAmt * scale;
        rotationY += (invertVerticalLook ? -Inputs.y : Inputs.y) * sensitivityAmt * scale;
    }
    // The remainder keeps its sign: 370 becomes 10 and -370 becomes -10 before the limits apply.
    rotationX = std::clamp(std::fmod(rotationX, 360.0f), minimumX, maximumX);
    rotationY = std::clamp(std::fmod(rotationY, 360.0f), minimumY, maximumY);
    xQuaternion = math::AngleAxis(rotationX, math::Up());
    yQuaternion = math::AngleAxis(rotationY, -math::Right());
    horizontalDelta = math::DeltaAngle(before, rotationX);
    if (thirdPerson) return;
    Transform* t = myTransform ? myTransform.get() : transform();
    const Quat wanted = originalRotation * xQuaternion * yQuaternion;
    // Dividing by scale offsets a slowed dt: at dt 1/120 and scale 0.5 the step stays 0.35.
    t->setLocalRotation(math::Slerp(t->localRotation(), wanted, std::min(1.0f, smoothSpeed * dt * 60.0f / scale)));
}
