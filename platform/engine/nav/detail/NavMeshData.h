#pragma once
// A baked Detour mesh with its query object. Internal to the navigation module.
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/MathTypes.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine::detail {

struct NavGeometry;

struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;

    // The nearest polygon and point to `p`, searching boxes of growing size up to `reach`.
    bool Nearest(const Vec3& p, const Vec3& firstHalfExtents, float reach, dtPolyRef& ref, Vec3& point) const;
    // Poly path from (startRef, start) towards `target`; `end` becomes the reachable point
    // nearest the target; corners of the straight path into `corners`.
    bool Path(dtPolyRef startRef, const Vec3& start, const Vec3& target, Vec3& end, std::vector<Vec3>& corners) const;
};

// Bakes `geo` with Recast; null with `error` set when nothing walkable comes out.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavGeometry& geo, const NavBuildSettings& s, std::string& error);

inline const float* F(const Vec3& v) { return &v.x; }

}  // namespace engine::detail
