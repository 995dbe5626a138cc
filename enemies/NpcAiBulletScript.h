#pragma once
// The gunman's visual bullet: follows its character and plays his death on arrival. It counts
// no kill and changes no tag.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NpcAiBulletScript : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTransform;
    float speed = 200;  // units per second

    void Update() override;
};
