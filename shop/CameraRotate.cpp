/*
 * Turns the shop camera around a pivot by x degrees per frame and fits its view to the screen.
 * Update eases x towards a rate set by the finger or the idle spin, rotates, then calls KeepSides.
 * Awake saves the starting pose that ResetGunShowCamera restores.
 */
#include "shop/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

engine::Ref<CameraRotate> CameraRotate::instance;

void CameraRotate::Awake() {
    if (!instance) instance = this;
    IniCameraTransform = transform()->position();
    IniCameraRotation = transform()->rotation();
}

void CameraRotate::Update() {
    const float t = std::clamp(3.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
    engine::InputService* input = engine::Input::Service();
    const bool oneFinger = input && input->touchCount() == 1;
    if (oneFinger && canrotate) {
        const engine::Vec2 p = input->pointerPosition();
        // The first frame of a touch just records the position, so a new finger causes no jump.
        if (fingerDown_ && p != lastFinger_) {
            const float d = std::clamp(p.x - lastFinger_.x, -2.0f, 2.0f);
            // At speed 5 a drag of 2 pixels or more aims at 10 degrees per frame; at 60 frames per
            // second t is 0.05, so x covers 5% of the gap.
            x += (cameraRotateSpeed * d - x) * t;
        }
        fingerDown_ = true;
        lastFinger_ = p;
    } else {
        fingerDown_ = false;
        if (IsRotate) x += (simplerotate * 0.02f - x) * t;
    }
    const engine::Vec3 pivot = vehicleRoot ? vehicleRoot->position() : transform()->position();
    transform()->RotateAround(pivot, engine::Vec3{0, 1, 0}, x);
    KeepSides();
}

void CameraRotate::KeepSides() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // Read once, because fieldOfView is overwritten below and would otherwise widen further each
    // frame. At 4:3 an authored 60 degrees becomes about 75.
    if (authoredFov_ < 0) authoredFov_ = cam->fieldOfView;
    // The showcase is framed for a 16:9 screen; a narrower one (4:3) widens the view so as much
    // stays in it sideways, instead of cutting a long rifle at the screen's edge.
    constexpr float kFramedAspect = 16.0f / 9.0f;
    constexpr float kDegrees = 57.2957795f;
    const float aspect = cam->aspect();
    float fov = authoredFov_;
    if (aspect > 0 && aspect < kFramedAspect)
        fov = 2.0f * std::atan(std::tan(authoredFov_ * 0.5f / kDegrees) * kFramedAspect / aspect) * kDegrees;
    cam->fieldOfView = fov;
}

void CameraRotate::ResetGunShowCamera() {
    transform()->SetPositionAndRotation(IniCameraTransform, IniCameraRotation);
}
