#pragma once
// Gives the cameras of a water mission the water-camera component, which turns on the depth
// textures the water surface needs. Other missions are left alone unless in test mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class WaterCameraAdderScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Camera>> Cameras;
    bool IsTestMode = false;
    void Start() override;
};
