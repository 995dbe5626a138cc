/*
 * Converts box, sphere and capsule colliders into world-space triangles for the navigation bake.
 * The collector walks the active objects, filters their colliders, measures how far each reaches
 * from the origin, and then emits either a box or a stack of rings. All shapes end in AddTriangle,
 * which drops slivers and fixes the winding from a point inside the shape, so the shape code need
 * not care about vertex order.
 */
#include "engine/nav/detail/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ContentLimits.h"

namespace engine::detail {
namespace {
// Vertices are appended without merging duplicates, so the new one is always last and its index is
// the count minus one.
int AddVertex(NavGeometry& g, const Vec3& v) {
    g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
    return g.vertexCount() - 1;
}

// Solid, enabled, not moved by the simulation and not an agent's own body.
bool Bakes(const Collider* c, LayerMask walkable) {
    if (!c->isActiveAndEnabled() || c->isTrigger()) return false;
    // The layer number selects a bit of the mask: a collider on layer 3 passes only if bit 3 is
    // set.
    if (!((walkable >> c->gameObject()->layer()) & 1u)) return false;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic()) return false;
    return c->gameObject()->GetComponentInParent<NavMeshAgent>() == nullptr;
}
// How far the point is from the origin along its largest axis (infinite when not finite).
float Reach(const Vec3& p) {
    float r = 0;
    // Once r is infinite it stays so, because the maximum with any later finite coordinate is
    // still infinite.
    for (int i = 0; i < 3; ++i) r = std::isfinite(p[i]) ? std::max(r, std::fabs(p[i])) : INFINITY;
    return r;
}

bool WithinBound(const Collider* c, const char* type, float reach, NavGeometry& out) {
    // A NaN reach fails this comparison too, so a collider with a broken radius or height is
    // reported and left out.
    if (reach <= static_cast<float>(limits::kWorldBound)) return true;
    char why[160];
    std::snprintf(why, sizeof why, "reaches %g m from the origin, past the world bound of %g m: left out of the navigation mesh",
                  static_cast<double>(reach), limits::kWorldBound);
    out.leftOut.push_back("object '" + c->gameObject()->Path() + "': field '" + type + "': " + why);
    return false;
}
}  // namespace

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
    Vec3 n = glm::cross(b - a, c - a);
    // The squared length of n is four times the squared area, so this drops triangles below about
    // half a millionth of a square metre.
    if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole of a sphere)
    // Compares the normal with the direction from the inner point to the triangle's centroid.
    // Winding matters because Recast judges slope by the normal's upward part: a floor wound the
    // wrong way would count as unwalkable.
    bool outward = glm::dot(n, (a + b + c) / 3.0f - inside) >= 0;
    int ia = AddVertex(*this, a), ib = AddVertex(*this, b), ic = AddVertex(*this, c);
    tris.insert(tris.end(), {ia, outward ? ib : ic, outward ? ic : ib});
}

void NavGeometry::AddBox(const Vec3 k[8], const Vec3& inside) {
    // Corner numbers use bit 4 for x, 2 for y and 1 for z. Each row goes around the face's edge,
    // as in 0, 1, 3, 2 for the low x side, so that splitting along the first and third entries
    // gives two triangles that cover it.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        AddTriangle(k[f[0]], k[f[1]], k[f[2]], inside);
        AddTriangle(k[f[0]], k[f[2]], k[f[3]], inside);
    }
}

// A sphere is the case halfSegment 0: the two middle rings then coincide and the triangles between
// them are dropped as degenerate.
void NavGeometry::AddCapsule(const Vec3& centre, const Vec3& axis, float radius, float halfSegment) {
    constexpr int kSlices = 12, kHalfStacks = 4;
    Vec3 up = glm::normalize(axis);
    // With an axis close to vertical the cross product with Y shrinks towards zero and could not
    // be normalised, so X is used instead.
    Vec3 side = std::abs(up.y) < 0.9f ? glm::normalize(glm::cross(up, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    Vec3 front = glm::cross(side, up);
    // Rings from the bottom pole to the top pole; the two middle rings bound the cylinder.
    std::vector<std::vector<Vec3>> rings;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= kHalfStacks; ++i) {
            // Runs from -90 to 0 degrees for the lower cap and from 0 to 90 for the upper. With
            // radius 0.5 and halfSegment 0.5 the rings start 1 below the centre, reach full width
            // at -0.5 and again at +0.5, and close 1 above it.
            float phi = (half == 0 ? -1.0f + static_cast<float>(i) / kHalfStacks : static_cast<float>(i) / kHalfStacks) *
                        math::kPi / 2;
            Vec3 ringCentre = centre + up * (radius * std::sin(phi) + (half == 0 ? -halfSegment : halfSegment));
            float r = radius * std::cos(phi);
            std::vector<Vec3> ring;
            for (int s = 0; s < kSlices; ++s) {
                float theta = 2 * math::kPi * static_cast<float>(s) / kSlices;
                ring.push_back(ringCentre + (side * std::cos(theta) + front * std::sin(theta)) * r);
            }
            rings.push_back(std::move(ring));
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < kSlices; ++s) {
            // Wraps the last slice back to the first, closing the ring.
            int t = (s + 1) % kSlices;
            AddTriangle(rings[i][s], rings[i][t], rings[i + 1][t], centre);
            AddTriangle(rings[i][s], rings[i + 1][t], rings[i + 1][s], centre);
        }
}

void CollectNavGeometry(World& world, LayerMask walkable, NavGeometry& out) {
    std::vector<Collider*> cols;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        cols.clear();
        o->GetComponents(cols);
        for (Collider* c : cols) {
            if (!Bakes(c, walkable)) continue;
            const Transform* t = c->transform();
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                Vec3 half = box->size() * 0.5f;
                Vec3 k[8];
                float reach = 0;
                for (int i = 0; i < 8; ++i) {
                    Vec3 sign((i & 4) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 1) ? 1.f : -1.f);
                    // Corners are transformed one by one, so rotation and scale are both included;
                    // a mirroring scale does no harm, as the winding is decided afterwards.
                    k[i] = t->TransformPoint(box->center() + half * sign);
                    reach = std::max(reach, Reach(k[i]));
                }
                if (WithinBound(c, "BoxCollider", reach, out)) out.AddBox(k, t->TransformPoint(box->center()));
            } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
                const Vec3 centre = t->TransformPoint(sphere->center());
                const float r = sphere->worldRadius();
                if (WithinBound(c, "SphereCollider", Reach(centre) + std::fabs(r), out))
                    out.AddCapsule(centre, Vec3(0, 1, 0), r, 0);
            } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
                Vec3 axis(0.0f);
                axis[capsule->direction()] = 1;
                const Vec3 centre = t->TransformPoint(capsule->center());
                const float r = capsule->worldRadius();
                const float h = capsule->worldHeight();
                // An upper estimate that holds for any rotation. A centre at 10 m with radius 0.5
                // and height 2 counts as 12.5 m, though the capsule ends at 11 m at most.
                if (WithinBound(c, "CapsuleCollider", Reach(centre) + std::fabs(r) + std::fabs(h), out))
                    out.AddCapsule(centre, t->rotation() * axis, r, h / 2 - r);
            }
        }
    }
}

}  // namespace engine::detail
