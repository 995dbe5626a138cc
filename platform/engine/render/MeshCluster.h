#pragma once
// A coarser copy of a model part for when it is drawn small: its vertices snapped to a grid, the
// triangles that collapse dropped. Faces keep their normals and colours (the parts are flat-shaded).
#include <cstdint>
#include <vector>

#include "engine/render/Model.h"

namespace engine::render {

struct ClusteredMesh {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
};

// Positions within one `cell` (metres; cells centred on the origin) become one, their average.
// A triangle left with fewer than three corners, or lying on the corners of one kept before it
// with the same winding, is dropped.
ClusteredMesh Cluster(const std::vector<ModelVertex>& vertices, const std::vector<uint32_t>& indices, float cell);

}  // namespace engine::render
