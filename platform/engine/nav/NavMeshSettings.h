#pragma once
// How the navigation mesh is baked. A NavMeshSettings component in a loaded scene overrides the
// service's defaults (the first active one found at bake time).
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;  // walls are kept this far from the walkable area
    float agentHeight = 2.0f;  // clearance needed under overhangs
    float maxSlope = 45.0f;    // degrees, below 90
    float stepHeight = 0.4f;   // ledges up to this high are climbed
    // Layers whose static colliders are baked; colliders on other layers are left out entirely.
    LayerMask walkableMask = Layers::kAll & ~Layers::Bit(Layers::kIgnoreRaycast);
    float cellSize = 0;    // horizontal voxel size; 0 picks a third of the agent radius
    float cellHeight = 0;  // vertical voxel size; 0 picks 0.05
};

class NavMeshSettings : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;
    LayerMask walkableMask = Layers::kAll & ~Layers::Bit(Layers::kIgnoreRaycast);
    float cellSize = 0;
    float cellHeight = 0;

    NavBuildSettings settings() const;
};

}  // namespace engine
