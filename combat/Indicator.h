#pragma once
// The target marker: a screen-space marker over its object (the designated target), shown
// while the player is not zoomed in, until the first hit on a target or the bullet camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class Indicator : public engine::Component {
public:
    engine::TemplateRef IndicatorCanvas;
    float PlayerCameraScale = 1.0f, GuncameraScale = 1.0f;
    engine::Ref<engine::Camera> PlayerCamera, GunCamera;  // resolved every frame
    engine::Ref<engine::GameObject> clone;
    engine::Ref<engine::Transform> marker;  // the clone's first child

    void Start() override;
    void LateUpdate() override;

    // The first marker of the scene goes for good.
    static void HideFirst();

private:
    void Show(bool on);
};
