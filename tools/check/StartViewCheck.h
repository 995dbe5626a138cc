#pragma once
// Content rule: nothing stands between the camera and the aim point when a mission starts. The
// ray through the centre of each mission's start view (from the eye, along the start yaw and
// pitch) must meet no drawn object closer than kMinClearMetres, and must not start inside one.
#include <string>
#include <vector>

namespace engine {
class World;
}

constexpr float kMinClearMetres = 5.0f;

std::vector<std::string> StartViewErrors(engine::World& world, const std::string& file, const std::string& scene);
