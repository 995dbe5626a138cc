#pragma once
// Navigation queries on the current world's mesh (baked first when stale).
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct NavMeshHit {
    Vec3 position{0.0f};  // nearest point on the mesh
    float distance = 0;   // from the query point
};

namespace NavMesh {
// The nearest point of the mesh within `maxDistance` of `source` (per axis box); false when
// there is none or no mesh.
bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
// Corners of the walk from `from` to `to` (first corner = start on the mesh). When `to` cannot
// be reached the path ends at the reachable point nearest to it. False without a path.
bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
}  // namespace NavMesh

}  // namespace engine
