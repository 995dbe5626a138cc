#pragma once
// A free-look camera on the touch-control axes: accumulates yaw and pitch within limits and
// turns smoothly towards them on top of its starting rotation. Stops (and shows the cursor)
// while the time scale is 0.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class CameraMovementScript : public engine::Component {
public:
    engine::Vec2 Inputs{0.0f};
    float sensitivity = 4.0f, sensitivityAmt = 4.0f;
    float minimumX = -360.0f, maximumX = 360.0f;
    float minimumY = -85.0f, maximumY = 85.0f;
    float rotationX = 0.0f, rotationY = 0.0f;
    engine::Quat xQuaternion{1, 0, 0, 0}, yQuaternion{1, 0, 0, 0};
    float horizontalDelta = 0.0f;
    float smoothSpeed = 0.35f;
    engine::Quat originalRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> myTransform;
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;

    void Start() override;
    void Update() override;
};
