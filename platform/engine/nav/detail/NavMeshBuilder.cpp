// Recast bake of one tile covering all baked geometry, then a Detour mesh and query for it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/nav/detail/NavGeometry.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/scene/ContentLimits.h"

namespace engine::detail {
namespace {
// Set on walkable polygons and required by the query filter; Detour's filter skips a polygon whose
// flags share no bit with the include mask.
constexpr unsigned short kWalkFlag = 1;
// Detour refuses polygons with more vertices than its own DT_VERTS_PER_POLYGON, which is 6.
constexpr int kMaxVertsPerPoly = 6;
// Search nodes available to one path query; a search that runs out of them yields a partial path.
constexpr int kMaxQueryNodes = 4096;
constexpr double kMaxCells = 4.0e6;  // grid cells before the voxel size is coarsened
constexpr float kMaxReach = static_cast<float>(limits::kWorldBound);

// Frees whatever Recast allocated, however the bake ends.
struct RecastParts {
    // Every pointer starts null and Recast's free functions accept null, so the destructor works
    // after a bake that stopped at any stage.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Runs the whole Recast pipeline at one voxel size. On failure `error` names the stage, and `r`
// still owns whatever was allocated so far. `cfg` goes back to the caller because the Detour step
// needs the voxel sizes and bounds actually used.
bool Bake(const NavGeometry& geo, const NavBuildSettings& s, float cs, float ch, RecastParts& r, rcConfig& cfg,
          std::string& error) {
    rcContext ctx(false);
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.9f);
    // Height and radius round up and climb rounds down, so voxel rounding errs towards less
    // walkable space. The defaults with voxels of 0.167 by 0.05 give 40 cells of height, 8 of
    // climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits are counted in cells, so their real size follows the voxel size: at 0.167 m,
    // 64 cells are about 1.8 square metres and 400 about 11. Isolated regions under the first
    // limit vanish; those under the second are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcCalcBounds(geo.verts.data(), geo.vertexCount(), cfg.bmin, cfg.bmax);
    // Adds headroom above the highest geometry. The grid size depends on x and z only, so this
    // adds no columns.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return false;
    }
    // Zero is Recast's unwalkable area. Triangles that are too steep keep it but are still
    // rasterised, so they block the way as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(geo.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), geo.vertexCount(), geo.tris.data(),
                            geo.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), geo.vertexCount(), geo.tris.data(), areas.data(),
                              geo.triangleCount(), *r.solid, cfg.walkableClimb)) {
        error = "rasterising failed";
        return false;
    }
    // This filter can make spans walkable again, so it comes before the two that take walkability
    // away; run last, it could restore ledges they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.chf = rcAllocCompactHeightfield();
    // The order is fixed: erosion pulls the walkable area back from walls by the agent radius, the
    // distance field measures what is left, and the regions grow from those distances.
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building regions failed";
        return false;
    }
    r.contours = rcAllocContourSet();
    if (!r.contours || !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) {
        error = "building contours failed";
        return false;
    }
    r.poly = rcAllocPolyMesh();
    if (!r.poly || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.poly)) {
        error = "building polygons failed (too many vertices for one tile?)";
        return false;
    }
    r.detail = rcAllocPolyMeshDetail();
    if (!r.detail ||
        !rcBuildPolyMeshDetail(&ctx, *r.poly, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *r.detail)) {
        error = "building the detail mesh failed";
        return false;
    }
    // Recast counts an empty result as success. BuildNavMesh compares this exact text to decide
    // against a retry, so the two strings must stay the same.
    if (r.poly->npolys == 0) {
        error = "no walkable surface";
        return false;
    }
    return true;
}
}  // namespace

NavMeshData::~NavMeshData() {
    // The query refers to the mesh, so it is freed first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Chooses a voxel size, bakes with up to four attempts, then packs the polygons into a single
// Detour tile. `error` is meaningful only with a null result: after a successful retry it still
// holds the text of the earlier failure.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavGeometry& geo, const NavBuildSettings& s, std::string& error) {
    if (geo.empty()) {
        error = "no walkable colliders";
        return nullptr;
    }
    // The lower limit keeps the cell size above zero for an agent with no radius, as it is divided
    // by below.
    float cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
    float ch = s.cellHeight > 0 ? s.cellHeight : 0.05f;
    float lo[3], hi[3];
    rcCalcBounds(geo.verts.data(), geo.vertexCount(), lo, hi);
    // Recast's cell indices are ints: geometry beyond the world bound (left out by the
    // collection) or not finite would overflow them.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(lo[i]) <= kMaxReach && std::fabs(hi[i]) <= kMaxReach)) {
            // The test is written as a negated "within" so that NaN bounds, which fail every
            // comparison, also end up here.
            error = "the geometry reaches past the world bound";
            return nullptr;
        }
    double cells = static_cast<double>(hi[0] - lo[0]) * (hi[2] - lo[2]) / (static_cast<double>(cs) * cs);
    // The cell count grows with the inverse square of the voxel size, hence the root. A 1000 by
    // 1000 m area at 0.167 m has 36 million cells, nine times the limit, so the voxels become
    // three times as large, 0.5 m.
    if (cells > kMaxCells) cs = static_cast<float>(cs * std::sqrt(cells / kMaxCells));

    std::unique_ptr<RecastParts> parts;
    rcConfig cfg;
    bool ok = false;
    for (int attempt = 0; attempt < 4 && !ok; ++attempt) {  // coarser voxels if one tile overflows
        // Each attempt starts with fresh parts, and the assignment frees those of the failed one.
        parts = std::make_unique<RecastParts>();
        ok = Bake(geo, s, cs, ch, *parts, cfg, error);
        if (!ok && error == "no walkable surface") return nullptr;
        cs *= 1.5f;
    }
    if (!ok) return nullptr;

    rcPolyMesh& pm = *parts->poly;
    // Recast leaves the flags at zero, and the filter would reject every polygon without this
    // step.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    // The parameters only borrow the Recast arrays. dtCreateNavMeshData copies them into the blob,
    // so `parts` has to live until that call and no longer.
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = parts->detail->meshes;
    params.detailVerts = parts->detail->verts;
    params.detailVertsCount = parts->detail->nverts;
    params.detailTris = parts->detail->tris;
    params.detailTriCount = parts->detail->ntris;
    // These three are in world units, unlike their counterparts in cfg, which are in voxels.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    std::copy(pm.bmin, pm.bmin + 3, params.bmin);
    std::copy(pm.bmax, pm.bmax + 3, params.bmax);
    // Taken from cfg because the local cs has already been enlarged for a next attempt. Polygon
    // vertices are stored in voxel units, so another size here would stretch the mesh.
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* blob = nullptr;
    int blobSize = 0;
    if (!dtCreateNavMeshData(&params, &blob, &blobSize)) {
        error = "Detour refused the polygon mesh";
        return nullptr;
    }
    auto data = std::make_unique<NavMeshData>();
    data->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes over the blob and frees it with the tile, but only if
    // the load succeeds; the failure branch frees it by hand.
    if (!data->mesh || dtStatusFailed(data->mesh->init(blob, blobSize, DT_TILE_FREE_DATA))) {
        dtFree(blob);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    data->query = dtAllocNavMeshQuery();
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, kMaxQueryNodes))) {
        error = "Detour could not make a query";
        return nullptr;
    }
    data->filter.setIncludeFlags(kWalkFlag);
    data->filter.setExcludeFlags(0);
    data->polygons = pm.npolys;
    return data;
}

// Starts small because large boxes touch many polygons. From (2, 4, 2) with a reach of 1000 the x
// half extent goes 2, 8, 32, 128, 512, 1000, and then the search gives up. The first x and z
// extents must be positive, since zero would never grow.
bool NavMeshData::Nearest(const Vec3& p, const Vec3& firstHalfExtents, float reach, dtPolyRef& ref, Vec3& point) const {
    Vec3 ext = firstHalfExtents;
    for (;;) {
        ref = 0;
        // Detour reports success even when the box holds no polygon, so the reference has to be
        // checked as well.
        if (dtStatusSucceed(query->findNearestPoly(F(p), F(ext), &filter, &ref, &point.x)) && ref) return true;
        if (ext.x >= reach && ext.z >= reach) return false;
        ext = glm::min(ext * 4.0f, Vec3(reach, reach * 2, reach));
    }
}

// Snaps the target to the mesh, finds the chain of polygons, then pulls a straight line through
// it. `corners` is empty whenever this returns false.
bool NavMeshData::Path(dtPolyRef startRef, const Vec3& start, const Vec3& target, Vec3& end,
                       std::vector<Vec3>& corners) const {
    constexpr int kMaxPolys = 256;
    corners.clear();
    dtPolyRef endRef;
    if (!Nearest(target, Vec3(2, 4, 2), 1000.0f, endRef, end)) return false;
    dtPolyRef polys[kMaxPolys];
    int n = 0;
    if (dtStatusFailed(query->findPath(startRef, endRef, F(start), F(end), &filter, polys, &n, kMaxPolys)) || n == 0)
        return false;
    // A route longer than kMaxPolys is cut off and also lands here, so `end` moves to the last
    // polygon that was stored.
    if (polys[n - 1] != endRef) {  // out of reach: aim at the reachable polygon nearest the target
        Vec3 closest;
        if (dtStatusSucceed(query->closestPointOnPoly(polys[n - 1], F(target), &closest.x, nullptr))) end = closest;
    }
    float straight[kMaxPolys * 3];
    int count = 0;
    if (dtStatusFailed(query->findStraightPath(F(start), F(end), polys, n, straight, nullptr, nullptr, &count, kMaxPolys)))
        return false;
    // Detour returns packed x, y, z triples, the first being the start position itself.
    for (int i = 0; i < count; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

}  // namespace engine::detail
