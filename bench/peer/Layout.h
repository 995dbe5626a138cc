#pragma once
// The peer workload's level and spawn layout: the CSV the Godot run writes (LAYOUT_OUT), so
// both runs stand on the same boxes and start from the same spawns.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace peer {

struct LayoutBox {
    engine::Vec3 centre{0.0f};
    float yaw = 0;             // radians about +Y
    engine::Vec3 half{0.5f};   // half extents
};

struct LayoutSpawn {
    engine::Vec3 position{0.0f};
    float yaw = 0;
};

struct Layout {
    LayoutBox ground;
    std::vector<LayoutBox> boxes;
    std::vector<LayoutSpawn> soldiers;
};

// Throws std::runtime_error naming the file and line on a malformed row.
Layout LoadLayout(const std::string& file);

}  // namespace peer
