#pragma once
// One arrow of the damage-direction indicator: points from the screen centre towards its
// attacker, shows for MaxTimer whole seconds, fades out and removes itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class DamageIndicator : public engine::Component {
public:
    float MaxTimer = 5.0f;
    engine::Ref<engine::Transform> Target;  // the attacker
    engine::Ref<engine::Transform> Player;
    std::function<void()> unRegister;       // takes this arrow out of the system's map
    engine::Vec3 tPos{0.0f};                // last known attacker position
    engine::Quat tRot{1, 0, 0, 0};
    engine::Ref<engine::GameObject> ZoomIn_pointer, ZoomOut_pointer;

    void Register(engine::Transform* target, engine::Transform* player, std::function<void()> unRegisterAction);
    void StartTimer();
    void Restart();  // another shot from the same attacker: full time again
    void Update() override;

private:
    engine::Routine Countdown();
    engine::CanvasGroup* Group();
    engine::RoutineHandle countdown_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> rect_;
    bool registered_ = false;
};
