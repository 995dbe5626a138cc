#pragma once
// Evaluates every enabled Animator and Animation of its world once per frame (the frame's
// animation phase, after LateUpdate): Animators first, then Animations, each in the order they
// were first enabled. Players enabled during the phase start on the next frame.
#include "engine/core/World.h"

namespace engine {

class AnimationService : public Service {
public:
    void OnAnimate(World& world, float dt) override;

private:
    template <typename T>
    static void EvaluateAll(World& world, float dt, float unscaledDt);
};

}  // namespace engine
