#pragma once
// The ground as the player sees it against what stops his shots, per mission of a level scene:
// - under every spot of drawn ground (the top of a level slab at least 4 m across, the horizon
//   ground, a water surface) that a shot from the player's start can reach (the whole look
//   window, 150 m) a collider lies within 10 cm, or the shot, its tracer and a rocket fly on
//   through it;
// - no water surface in range lies under ground, out of sight (a shoreline overlap of a few
//   metres is fine), and no boat lane or boat sails under ground;
// - no two level tops of different looks overlap so close in height that the depth test cannot
//   keep them apart (a water surface: within its waves), which draws them in flickering stripes.
#include <string>
#include <vector>

namespace engine {
class World;
}

std::vector<std::string> GroundErrors(engine::World& world, const std::string& file, const std::string& scene);
