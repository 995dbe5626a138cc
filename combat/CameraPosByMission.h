#pragma once
// Moves its camera to the helicopter viewpoint in mission 17 (or always in the designer's test
// mode); elsewhere the camera keeps its authored place.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraPosByMission : public engine::Component {
public:
    engine::Ref<engine::Transform> HeliCameraPos_Level17;
    bool TestMode = false;
    void Start() override;
};
