#pragma once
// Internal: vertex data of the primitive meshes (see MeshRenderer.h for their sizes).
// Triangles wind so that (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundingRadius = 0;  // from the mesh origin, at scale 1
};

// Round meshes come in levels of detail: 0 the finest, kLodCount - 1 the coarsest (for meshes a
// few pixels across). Boxes, planes and quads are the same at every level.
constexpr int kLodCount = 3;
MeshData BuildPrimitive(PrimitiveMesh mesh, int lod = 0);

}  // namespace engine::render
