#pragma once
// The pieces of one stage's enemy car in the level-40 chase (a plain record).
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

struct EnemyCarParts40 {
    std::vector<engine::Ref<engine::Animator>> EnemyCarAnimator;
    std::vector<engine::Ref<engine::Rigidbody>> Parts;
    std::vector<engine::Ref<engine::GameObject>> DestroyedParticals;

    // Stops the car's animation and throws its pieces, each from its own position.
    void BoomEffect(float BlastRadius, float BlastForce);
};
