#pragma once
// The player's own car: wheels turn while it drives; once StopCar is set the scene's motion
// slows to a halt and the car plays its stop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class PlayerCarScript : public engine::Component {
public:
    engine::Ref<engine::Animator> myAnimator;      // bool "Stop"
    engine::Ref<engine::Animator> SceneAnamator;   // drives the scene's motion
    std::vector<engine::Ref<engine::GameObject>> Wheels;
    engine::Vec3 WheelSpeed{0.0f};  // degrees per frame
    engine::Ref<engine::GameObject> Smoke;
    bool StopCar = false;
    float StopingSpeed = 0.1f;  // playback speed taken off per frame

    void Update() override;
};
