#pragma once
// Level 22: at the mission start a car reveal plays; its main target appears when it ends.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AnimationClip;
}  // namespace engine

class Level22Manager : public engine::Component {
public:
    static engine::Ref<Level22Manager> instance;

    engine::Ref<engine::Animator> ShowCarAnimator;
    std::shared_ptr<const engine::AnimationClip> ShowCarsAnim;  // its length is the wait
    engine::Ref<engine::GameObject> MainNpc;
    bool IsLevelStarted = false;

    void Awake() override;
    void Update() override;

    void ShowMainNpc();
};
