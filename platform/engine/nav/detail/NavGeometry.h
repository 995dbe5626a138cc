#pragma once
// World-space triangles of the colliders the mesh is baked from. Internal to the module.
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"

namespace engine {
class World;
}

namespace engine::detail {

struct NavGeometry {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle, outward facing
    // Colliders left out because they reach past the world bound: "object 'P': field 'T': why".
    std::vector<std::string> leftOut;

    bool empty() const { return tris.empty(); }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }

    // `inside` is any point within the (convex) shape, to orient the faces outwards.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside);
    void AddBox(const Vec3 corners[8], const Vec3& inside);  // corner i has bits x, y, z
    void AddCapsule(const Vec3& centre, const Vec3& axis, float radius, float halfSegment);
};

// Triangles of every collider the mesh should be baked from (see NavMeshService.h). A collider
// reaching past limits::kWorldBound is left out and named in `leftOut`: its cells would overflow
// the bake's grid.
void CollectNavGeometry(World& world, LayerMask walkable, NavGeometry& out);

}  // namespace engine::detail
