/*
 * Works out the height of the moving water and the share of deep colour a view ray picks up, both
 * from a surface's fields and the arguments alone, and registers the water components.
 */
#include "engine/render/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Register.h"

namespace engine {

float WaterSurface::HeightAt(float x, float z, float t) const {
    const float k = 2.0f * math::kPi / std::max(waveLength, 0.01f);
    const float phase = k * waveSpeed * t;
    // The weights 0.6 and 0.4 sum to 1, so the height stays within waveHeight of rest.
    return waveHeight * (0.6f * std::sin(k * (x * 0.8f + z * 0.6f) - phase) +
                         0.4f * std::sin(k * 1.7f * (x * -0.3f + z * 0.95f) - phase * 1.3f));
}

float WaterSurface::DepthTint(const Vec3& direction) const {
    // Length of the view ray under water down to the floor, against how clear the water is.
    const float down = std::max(std::abs(direction.y), 0.02f);
    const float through = floorDepth / down;
    // Looking straight down with the default fields gives 1 - exp(-6 / 5), about 0.70; towards the
    // horizon the 0.02 minimum caps the path at 300 metres, where the share is almost 1.
    return 1.0f - std::exp(-through / std::max(clarity, 0.01f));
}

void WaterCamera::Awake() {
    depthTexture = true;
    depthNormalsTexture = true;
}

void RegisterWaterTypes() {
    RegisterComponent<WaterSurface>("WaterSurface")
        .Field("size", &WaterSurface::size)
        .Field("shallowColor", &WaterSurface::shallowColor)
        .Field("deepColor", &WaterSurface::deepColor)
        .Field("floorDepth", &WaterSurface::floorDepth)
        .Field("clarity", &WaterSurface::clarity)
        .Field("waveHeight", &WaterSurface::waveHeight)
        .Field("waveLength", &WaterSurface::waveLength)
        .Field("waveSpeed", &WaterSurface::waveSpeed);
    RegisterComponent<WaterCamera>("WaterCamera");
}

}  // namespace engine
