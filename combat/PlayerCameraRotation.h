#pragma once
// The look control: drag input turns the view within yaw and pitch limits, with damping, and
// two screen-edge zones keep turning while touched.
#include "combat/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class TouchPad;
}  // namespace engine

class PlayerCameraRotation : public engine::Component {
public:
    engine::Ref<engine::TouchPad> trackPad;
    float turnSpeed = 3.0f;  // recomputed every frame
    float DampingSpeed = 5.0f;
    RangeValues X_Restrictoins{-90.0f, 90.0f};  // yaw window, degrees
    RangeValues Y_Restrictions{-30.0f, 30.0f};  // pitch window, degrees
    float yaw = 0.0f, pitch = 0.0f;             // wanted view angles
    bool InAutoDragZone = false;
    float DragValue = 1.0f;
    float finalDragValue = 0.0f;  // DragValue signed by the touched side
    engine::Ref<engine::Animation> LeftSlider, RightSlider;

    void Start() override;
    void Update() override;

    void BeginDrag(bool IsLeft);
    void EndDrag(bool IsLeft);
    void SetYawAxis();
};
