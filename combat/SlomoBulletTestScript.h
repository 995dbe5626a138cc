#pragma once
// Designer's fixture: launches its bullet camera at `target` as soon as it is active.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SlowMotionBulletHandler;

class SlomoBulletTestScript : public engine::Component {
public:
    engine::Ref<SlowMotionBulletHandler> slowMotionBulletHandler;
    engine::Ref<engine::Transform> target;

    void Start() override;
};
