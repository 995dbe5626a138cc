/*
 * Loads a level scene and, for each mission ForEachMissionShown switches on, casts one ray from
 * the player's eye against the box of every active renderer in that world. The ray is taken into
 * each object's own space, where the box is unrotated, so three pairs of faces decide the hit.
 * Renderers count by being active at that moment, so missions have to be shown one at a time.
 */
#include "StartViewCheck.h"
#include "MissionWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"

namespace {

constexpr float kEyeHeight = 1.6f;  // the player rig's Look above its position

// The renderer's extent in its object's own space.
void LocalBounds(engine::MeshRenderer& r, engine::Vec3& lo, engine::Vec3& hi) {
    using engine::PrimitiveMesh;
    if (!r.model.empty()) {
        const auto& m = r.ModelData();
        lo = m->boundsMin;
        hi = m->boundsMax;
        return;
    }
    switch (r.mesh) {
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: lo = {-0.5f, -1, -0.5f}; hi = {0.5f, 1, 0.5f}; break;
        case PrimitiveMesh::Plane: lo = {-5, -0.01f, -5}; hi = {5, 0.01f, 5}; break;
        case PrimitiveMesh::Quad: lo = {-0.5f, -0.5f, -0.01f}; hi = {0.5f, 0.5f, 0.01f}; break;
        default: lo = engine::Vec3(-0.5f); hi = engine::Vec3(0.5f); break;
    }
}

// Distance along the unit ray to the object's box (negative: the ray starts inside); false: missed.
bool HitDistance(engine::MeshRenderer& r, engine::Vec3 eye, engine::Vec3 dir, float& t) {
    const engine::Mat4 toLocal = glm::inverse(r.transform()->localToWorld());
    // The point takes w = 1 so translation applies, the direction w = 0 so it does not. The
    // direction must not be normalised again, or t would stop being world metres.
    const engine::Vec3 o = engine::Vec3(toLocal * engine::Vec4(eye, 1)), d = engine::Vec3(toLocal * engine::Vec4(dir, 0));
    engine::Vec3 lo, hi;
    LocalBounds(r, lo, hi);
    float t0 = -1e30f, t1 = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces stays between them for its whole length or misses
        // the box; dividing by a near-zero d would tell nothing.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // The ray is in the box only while it is between all three pairs at once; t1 < 0 puts the box
    // wholly behind the eye.
    if (t1 < 0 || t0 > t1) return false;
    // A unit cube scaled by 2 and centred 4 m ahead gives o = -2 and d = 0.5, so it is entered at
    // (-0.5 + 2) / 0.5 = 3 m.
    t = t0;  // the affine inverse keeps the ray's parameter: world metres
    return true;
}

}  // namespace

std::vector<std::string> StartViewErrors(engine::World& world, const std::string& file, const std::string& scene) {
    std::vector<std::string> errors;
    if (!world.LoadSceneNow(scene)) return errors;
    ForEachMissionShown(world, [&](LevelStartScript& start, const std::string& label) {
        const engine::Transform* pos = start.PlayerPosition.get();
        if (!pos) return;
        const engine::Vec3 eye = pos->position() + pos->rotation() * engine::Vec3(0, kEyeHeight, 0);
        const engine::Quat look = engine::math::Euler({start.PitchAngle, pos->eulerAngles().y, 0});
        const engine::Vec3 dir = glm::normalize(look * engine::Vec3(0, 0, 1));
        for (engine::MeshRenderer* r : engine::MeshRenderer::Enabled()) {
            if (&r->world() != &world || !r->gameObject()->activeInHierarchy()) continue;
            float t = 0;
            // A negative t also passes this test, which is how a start inside a box gets reported;
            // exactly kMinClearMetres is far enough.
            if (!HitDistance(*r, eye, dir, t) || t >= kMinClearMetres) continue;
            char metres[32];
            std::snprintf(metres, sizeof metres, "%.1f", t);
            const std::string where = t < 0 ? "the camera starts inside it"
                                            : std::string("it blocks the view ") + metres + " m in front of the camera";
            errors.push_back(file + ": " + label + ": object '" + r->gameObject()->Path() +
                             "': field 'MeshRenderer': stands between the camera and the aim point at the start (" + where + ")");
        }
    });
    return errors;
}
