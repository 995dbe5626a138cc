/*
 * Generates vertex and index data for the primitive shapes on the CPU, without touching GL.
 * BuildPrimitive picks a tessellation and hands one empty MeshData to a shape function, which adds
 * vertices through a Builder, joins them into triangles by index and then sets the bounding
 * radius. Round shapes are stacks of vertex rings around the Y axis, so their rings must be added
 * completely and in order before JoinRings runs. Shape functions need not care about winding,
 * because each triangle is turned to agree with its normals as it is added.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Tessellation per level of detail.
struct Detail {
    int slices;        // around the Y axis
    int sphereStacks;  // pole to pole
    int capStacks;     // per capsule hemisphere
};
// Rows run from finest to coarsest. A sphere at level 0 has 13 rings of 21 vertices, 273 in all,
// and 20 * 12 * 2 = 480 triangles less the 40 that collapse at the poles.
constexpr Detail kDetail[kLodCount] = {{20, 12, 6}, {12, 8, 3}, {8, 4, 2}};

// Appends to a MeshData it does not own, which must outlive it. The slice count matters only to
// JoinRings, so flat shapes leave it at 0.
class Builder {
public:
    Builder(MeshData& m, int slices = 0) : m_(m), slices_(slices) {}

    // Returns the new vertex's index for use in Triangle and Quad. The normal may have any length
    // except zero, which cannot be normalised.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(m_.vertices.size() - 1);
    }

    // Adds the triangle wound outwards (by its vertices' normals); degenerate ones are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = m_.vertices[a];
        const auto& vb = m_.vertices[b];
        const auto& vc = m_.vertices[c];
        Vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
        // The squared length of the cross product is compared, so no square root is needed. This
        // removes the triangles at sphere and capsule poles, where a whole ring shares one point.
        if (glm::dot(cross, cross) < 1e-12f) return;
        // A cross product pointing against the summed normals means the order is clockwise seen
        // from outside; swapping two corners reverses it. The caller's normals therefore decide
        // which side is the front.
        if (glm::dot(cross, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }

    // Corners must follow the outline in either direction, since the split runs along the diagonal
    // a-c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Rings of `slices + 1` vertices (the seam is doubled for the texture), joined in order.
    void JoinRings(uint32_t first, int ringCount) {
        // Vertices per ring, counting the doubled seam. With 8 slices the stride is 9, so from
        // first = 0 the cell r = 1, s = 2 joins 11, 12, 21 and 20.
        const uint32_t stride = static_cast<uint32_t>(slices_) + 1;
        // Writing r + 1 on the left avoids an unsigned wrap that ringCount - 1 would give for zero
        // rings.
        for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(ringCount); ++r)
            for (uint32_t s = 0; s < static_cast<uint32_t>(slices_); ++s) {
                uint32_t a = first + r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
                Quad(a, b, c, d);
            }
    }

private:
    MeshData& m_;
    int slices_;
};

// A unit cube centred on the origin. Faces share no vertices, because each corner needs a
// different normal and uv per face: 24 vertices and 36 indices.
void BuildBox(MeshData& m) {
    Builder b(m);
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // n and u are perpendicular unit vectors, so v is one too and completes the face's axes.
        Vec3 v = glm::cross(n, u);
        Vec3 c = n * 0.5f;
        uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    // Distance to a corner: sqrt(3 * 0.5 * 0.5), about 0.866.
    m.boundingRadius = std::sqrt(0.75f);
}

// A ring of points on the unit circle at angle index s of `slices`.
Vec3 Around(int s, int slices) {
    // At s == slices the angle is a full turn, which gives the seam's second vertex the position
    // of the first, up to rounding, but u = 1 instead of 0.
    float a = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(slices);
    return {std::cos(a), 0, std::sin(a)};
}

// Diameter 1. Rings run from the +Y pole (phi 0, v = 1) down to the -Y pole (phi pi, v = 0).
void BuildSphere(MeshData& m, const Detail& d) {
    Builder b(m, d.slices);
    for (int i = 0; i <= d.sphereStacks; ++i) {
        float phi = math::kPi * static_cast<float>(i) / static_cast<float>(d.sphereStacks);
        for (int s = 0; s <= d.slices; ++s) {
            Vec3 dir = Around(s, d.slices) * std::sin(phi) + Vec3(0, std::cos(phi), 0);
            b.Vertex(dir * 0.5f, dir,
                     {static_cast<float>(s) / static_cast<float>(d.slices), 1.0f - static_cast<float>(i) / static_cast<float>(d.sphereStacks)});
        }
    }
    b.JoinRings(0, d.sphereStacks + 1);
    m.boundingRadius = 0.5f;
}

// Radius 0.5 and total height 2: the hemisphere centres sit at y = 0.5 and -0.5.
void BuildCapsule(MeshData& m, const Detail& d) {
    Builder b(m, d.slices);
    // Upper hemisphere rings, then lower ones; the two equator rings bound the straight part.
    int rings = 0;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= d.capStacks; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(d.capStacks);
            // The upper half sweeps 0 to pi/2 and the lower pi/2 to pi, so the equator occurs
            // twice at different heights and JoinRings makes the straight wall between them.
            float phi = 0.5f * math::kPi * (half == 0 ? f : 1.0f + f);
            float yOffset = half == 0 ? 0.5f : -0.5f;
            for (int s = 0; s <= d.slices; ++s) {
                Vec3 dir = Around(s, d.slices) * std::sin(phi) + Vec3(0, std::cos(phi), 0);
                Vec3 p = dir * 0.5f + Vec3(0, yOffset, 0);
                b.Vertex(p, dir, {static_cast<float>(s) / static_cast<float>(d.slices), (p.y + 1.0f) * 0.5f});
            }
            ++rings;
        }
    }
    b.JoinRings(0, rings);
    m.boundingRadius = 1.0f;
}

// Radius 0.5, height 2. The caps have their own rim vertices because their normals point along Y
// while the wall's point sideways.
void BuildCylinder(MeshData& m, const Detail& d) {
    Builder b(m, d.slices);
    const float slices = static_cast<float>(d.slices);
    for (int ring = 0; ring < 2; ++ring) {
        float y = ring == 0 ? 1.0f : -1.0f;
        for (int s = 0; s <= d.slices; ++s)
            b.Vertex(Around(s, d.slices) * 0.5f + Vec3(0, y, 0), Around(s, d.slices),
                     {static_cast<float>(s) / slices, ring == 0 ? 1.0f : 0.0f});
    }
    b.JoinRings(0, 2);
    for (int cap = 0; cap < 2; ++cap) {
        Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        // The half height is 1, so n serves as both the cap's centre and its normal.
        uint32_t centre = b.Vertex(n, n, {0.5f, 0.5f});
        uint32_t start = static_cast<uint32_t>(m.vertices.size());
        for (int s = 0; s < d.slices; ++s) {
            Vec3 r = Around(s, d.slices);
            b.Vertex(r * 0.5f + n, n, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
        }
        const uint32_t count = static_cast<uint32_t>(d.slices);
        // Cap rims have no doubled seam, so the last triangle wraps back to the first rim vertex.
        // With 8 slices, s = 7 joins rim vertices 7 and 0.
        for (uint32_t s = 0; s < count; ++s) b.Triangle(centre, start + s, start + (s + 1) % count);
    }
    m.boundingRadius = std::sqrt(1.0f + 0.25f);
}

// A one-sided square about the origin, with n as its front and u, v as unit axes along its edges.
// Size 10 gives h = 5 and a bounding radius of about 7.07.
void BuildFlat(MeshData& m, Vec3 n, Vec3 u, Vec3 v, float size) {
    Builder b(m);
    float h = size * 0.5f;
    uint32_t i0 = b.Vertex(-u * h - v * h, n, {0, 0});
    uint32_t i1 = b.Vertex(u * h - v * h, n, {1, 0});
    uint32_t i2 = b.Vertex(u * h + v * h, n, {1, 1});
    uint32_t i3 = b.Vertex(-u * h + v * h, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
    m.boundingRadius = h * std::sqrt(2.0f);
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, int lod) {
    MeshData m;
    // Out-of-range levels are clamped: -1 gives the finest and 7 the coarsest.
    const Detail& d = kDetail[std::clamp(lod, 0, kLodCount - 1)];
    switch (mesh) {
        case PrimitiveMesh::Box: BuildBox(m); break;
        case PrimitiveMesh::Sphere: BuildSphere(m, d); break;
        case PrimitiveMesh::Capsule: BuildCapsule(m, d); break;
        case PrimitiveMesh::Cylinder: BuildCylinder(m, d); break;
        case PrimitiveMesh::Plane: BuildFlat(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 10.0f); break;
        case PrimitiveMesh::Quad: BuildFlat(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 1.0f); break;
    }
    return m;
}

}  // namespace engine::render
