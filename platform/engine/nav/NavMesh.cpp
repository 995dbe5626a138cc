/*
 * Answers point and path queries on the current world's navigation mesh, baking it first if it is
 * stale. Both queries return false when there is no world, service or mesh.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine::NavMesh {
namespace {
detail::NavMeshData* Mesh() {
    if (!World::HasCurrent()) return nullptr;
    World& w = World::current();
    NavMeshService* nav = NavMeshService::Of(w);
    return nav && nav->EnsureBuilt(w) ? nav->data() : nullptr;
}
}  // namespace

bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
    detail::NavMeshData* m = Mesh();
    // The negated comparison rejects a NaN distance along with zero and negative ones.
    if (!m || !(maxDistance > 0)) return false;
    dtPolyRef ref = 0;
    Vec3 p;
    Vec3 ext(maxDistance);
    if (dtStatusFailed(m->query->findNearestPoly(detail::F(source), detail::F(ext), &m->filter, &ref, &p.x)) || !ref)
        return false;
    // The search covers a box, whose corners reach too far: with maxDistance 2, a point 1.5 away
    // on both x and z is about 2.12 away and is refused.
    float d = glm::distance(source, p);
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    return true;
}

bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
    corners.clear();
    detail::NavMeshData* m = Mesh();
    if (!m) return false;
    dtPolyRef start;
    Vec3 onMesh, end;
    if (!m->Nearest(from, Vec3(2, 4, 2), 2.0f, start, onMesh)) return false;
    return m->Path(start, onMesh, to, end, corners);
}

}  // namespace engine::NavMesh
