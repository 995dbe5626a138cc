#pragma once
// Flies its object (a rocket, or the follow camera) straight to `target` in `time` seconds
// whatever the distance, turning to face it; a rocket's explosive goes off once on arrival.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class FollowCam_Script : public engine::Component {
public:
    engine::Vec3 target{0.0f};  // world point; the zero vector means no target
    float time = 2.0f;          // seconds to reach the target
    float stopDistance = 0.2f;
    float speed = 0.0f;         // computed on the first frame with a target
    bool speedSet = false;

    void Update() override;

private:
    bool exploded_ = false;
};
