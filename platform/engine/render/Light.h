#pragma once
// A light. Directional lights shine along their transform's forward; the renderer uses the three
// strongest enabled ones (Lambert); the strongest with `shadows` casts the sun's shadow map. Point and spot lights are accepted in scene data
// and not drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
public:
    static constexpr int kMaxDrawn = 3;

    LightType type = LightType::Directional;  // scene data: "lightType"
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    bool shadows = false;

    // The directional lights the renderer uses for `world`: enabled, on active objects, with a
    // positive intensity; strongest first, at most kMaxDrawn.
    static std::vector<Light*> DrawnLights(const World& world);

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    bool registered_ = false;
};

}  // namespace engine
