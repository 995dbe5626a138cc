#pragma once
// A ground that reaches the horizon: a level plane at the object's height, following the camera
// out to its far plane, lit by the sun, shadowed and fogged like the rest of the world, with a
// fine pattern of lighter and darker patches near the camera (fading with distance) so the
// ground reads as ground and not as a flat sheet. One per environment, on its root; the first
// enabled one of a world is drawn. It is drawn just below the environment's own ground meshes.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class HorizonGround : public Component {
public:
    Color color{0.55f, 0.52f, 0.45f, 1.0f};
    float detail = 0.12f;       // 0..1: contrast of the near patches
    float detailScale = 1.5f;   // metres per patch of the finest pattern

    // The ground drawn in `world`, or null.
    static const HorizonGround* Active(const World& world);

    void OnEnable() override;
    void OnDisable() override;
    ~HorizonGround() override;

private:
    bool registered_ = false;
};

}  // namespace engine
