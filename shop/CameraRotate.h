#pragma once
// The shop's showcase camera: circles the showcase pivot, idly or under one finger.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class CameraRotate : public engine::Component {
public:
    static engine::Ref<CameraRotate> instance;

    float cameraRotateSpeed = 5;  // degrees per frame per pixel of finger movement
    float simplerotate = 5;       // idle spin setting: 50 turns 1 degree per frame, 0 stops
    engine::Ref<engine::Transform> vehicleRoot;
    float x = 0;                  // current turn, degrees per frame
    bool IsRotate = true;
    bool canrotate = false;
    engine::Vec3 IniCameraTransform{0, 0, 0};
    engine::Quat IniCameraRotation{1, 0, 0, 0};

    void Awake() override;
    void Update() override;

    void ResetGunShowCamera();
    void ToSetCanRotate(bool value) { canrotate = value; }

private:
    void KeepSides();

    float authoredFov_ = -1;  // the camera's field of view as framed for 16:9
    bool fingerDown_ = false;
    engine::Vec2 lastFinger_{0, 0};
};
