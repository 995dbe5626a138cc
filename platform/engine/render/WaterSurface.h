#pragma once
// A flat body of water drawn at its object's height: a grid of `size` (x by z, centred on the
// object) whose waves move with the game clock. Seen through a camera that carries a
// WaterCamera it is tinted by the depth of water the view ray crosses down to a floor
// `floorDepth` below the surface (clear and light in the shallows and at steep angles, dark and
// opaque towards the horizon); other cameras draw it in its shallow colour.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class WaterSurface : public Component {
public:
    Vec2 size{200.0f, 200.0f};
    Color shallowColor{0.22f, 0.62f, 0.66f, 0.55f};
    Color deepColor{0.03f, 0.16f, 0.27f, 0.96f};
    float floorDepth = 6.0f;   // metres of water below the surface
    float clarity = 5.0f;      // metres of water the view crosses before it is mostly deep colour
    float waveHeight = 0.12f;  // metres, crest to rest
    float waveLength = 9.0f;   // metres
    float waveSpeed = 1.3f;    // metres per second

    // Height above the rest level at world point (x, z) and game time t; the shader uses the
    // same sum of waves.
    float HeightAt(float x, float z, float t) const;
    // Share of the deep colour for a view ray of unit `direction` hitting the surface.
    float DepthTint(const Vec3& direction) const;
};

// A camera component that switches on its camera's depth textures, which the water needs.
class WaterCamera : public Component {
public:
    bool depthTexture = false;
    bool depthNormalsTexture = false;
    void Awake() override;
};

void RegisterWaterTypes();

}  // namespace engine
