#pragma once
// A view of the scene drawn into a rectangle of the screen. Every enabled camera on an active
// object is drawn each frame, lowest depth first; later cameras draw over earlier ones (a scope
// or bullet camera with a higher depth covers the main view).
//
// Conventions: the camera looks along its transform's forward (+Z), Y up. Screen points are in
// pixels with the origin at the bottom-left corner (as interface world positions are); viewport
// points are 0..1 across the camera's rectangle. Both carry a z: the distance in front of the
// camera along its forward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;      // vertical, degrees; used clamped to 1e-3..179
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // draw order: lower first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};  // SolidColor
    Vec4 rect{0, 0, 1, 1};          // x, y, width, height as fractions of the screen, bottom-left
    LayerMask cullingMask = Layers::kAll;

    // The first enabled camera tagged "MainCamera" of the current world; null when none.
    static Camera* main();
    // Enabled cameras on active objects of `world`, in draw order.
    static std::vector<Camera*> allCameras(const World& world);

    // The camera's rectangle in screen pixels (x, y from the bottom-left corner, width, height),
    // for a screen of `screen` pixels (default: the current Screen size).
    Vec4 pixelRect() const;
    Vec4 pixelRect(Vec2 screen) const;
    float aspect() const;
    float aspect(Vec2 screen) const;

    // OpenGL-style matrices (right-handed eye space looking down -Z) for drawing.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 projectionMatrix(float aspectRatio) const;

    Ray ViewportPointToRay(const Vec3& viewportPoint) const;
    Ray ScreenPointToRay(const Vec3& screenPoint) const;
    Vec3 WorldToViewportPoint(const Vec3& worldPoint) const;
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float clampedFov() const;
    Vec2 screenSize() const;
    bool registered_ = false;
    uint64_t order_ = 0;  // enable order, for cameras of equal depth
};

}  // namespace engine
