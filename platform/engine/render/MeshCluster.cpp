#include "engine/render/MeshCluster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace engine::render {

ClusteredMesh Cluster(const std::vector<ModelVertex>& vertices, const std::vector<uint32_t>& indices, float cell) {
    ClusteredMesh out;
    if (cell <= 0 || vertices.empty()) return out;
    // Cells in a map, so the result never depends on hashing.
    std::map<std::array<int, 3>, uint32_t> cellIds;
    std::vector<uint32_t> cellOf(vertices.size());
    std::vector<Vec3> sums;
    std::vector<int> counts;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Cells centred on the part's origin: parts are mostly symmetric about it, and a cell
        // boundary there would split every small detail on the middle plane.
        const Vec3 q = vertices[i].position / cell;
        const std::array<int, 3> key{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)),
                                     static_cast<int>(std::lround(q.z))};
        auto [it, added] = cellIds.emplace(key, static_cast<uint32_t>(sums.size()));
        if (added) {
            sums.push_back(Vec3(0));
            counts.push_back(0);
        }
        cellOf[i] = it->second;
        sums[it->second] += vertices[i].position;
        ++counts[it->second];
    }
    std::set<std::array<uint32_t, 3>> kept;
    std::vector<int64_t> remap(vertices.size(), -1);
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const uint32_t ca = cellOf[a], cb = cellOf[b], cc = cellOf[c];
        if (ca == cb || cb == cc || ca == cc) continue;
        // The same corners in the same turning order, whichever corner comes first.
        std::array<uint32_t, 3> key{ca, cb, cc};
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        if (!kept.insert(key).second) continue;
        for (uint32_t v : {a, b, c}) {
            if (remap[v] < 0) {
                remap[v] = static_cast<int64_t>(out.vertices.size());
                ModelVertex moved = vertices[v];
                moved.position = sums[cellOf[v]] / static_cast<float>(counts[cellOf[v]]);
                out.vertices.push_back(moved);
            }
            out.indices.push_back(static_cast<uint32_t>(remap[v]));
        }
    }
    return out;
}

}  // namespace engine::render
