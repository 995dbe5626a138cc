// The middle level of detail of model parts: a part snapped to a grid loses its small details
// and none of its shape.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshCluster.h"

using namespace engine;
using namespace engine::render;

namespace {

// A flat-shaded wheel on its side: a 16-sided tyre of radius 0.45 with twelve small studs.
struct Part {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    // Each corner becomes a new vertex, so faces share none and each keeps its own flat normal.
    // The order a, b, c sets both the winding and the side the normal points to.
    void Triangle(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (Vec3 p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, n, {0, 0}, {0.1f, 0.1f, 0.1f, 1}});
        }
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Box(Vec3 centre, Vec3 half) {
        // Each flag picks a side of the centre: p(1, 0, 0) is centre + (half.x, -half.y, -half.z).
        // The quads below order their corners so that the normals point outwards.
        auto p = [&](int x, int y, int z) { return centre + Vec3(x ? half.x : -half.x, y ? half.y : -half.y, z ? half.z : -half.z); };
        Quad(p(0, 0, 0), p(0, 1, 0), p(1, 1, 0), p(1, 0, 0));
        Quad(p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1));
        Quad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1));
        Quad(p(0, 1, 0), p(0, 1, 1), p(1, 1, 1), p(1, 1, 0));
        Quad(p(0, 0, 0), p(0, 0, 1), p(0, 1, 1), p(0, 1, 0));
        Quad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1));
    }
};

// Each of the 16 sides has a quad for the tread and a triangle on either face, 64 triangles in
// all; the studs add 12 boxes of 12, which makes 208.
Part Wheel() {
    Part w;
    const float r = 0.45f, h = 0.14f;
    for (int i = 0; i < 16; ++i) {
        const float a0 = 6.2831853f * i / 16, a1 = 6.2831853f * (i + 1) / 16;
        const Vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r), p1(std::cos(a1) * r, 0, std::sin(a1) * r);
        const Vec3 up(0, h, 0);
        w.Quad(p0 - up, p0 + up, p1 + up, p1 - up);
        w.Triangle(up, p1 + up, p0 + up);
        w.Triangle(-up, p0 - up, p1 - up);
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * i / 12;
        w.Box({std::cos(a) * r, 0, std::sin(a) * r}, {0.03f, 0.03f, 0.03f});
    }
    return w;
}

TEST(MeshCluster, APartOnACoarseGridKeepsItsShapeWithFarFewerTriangles) {
    const Part wheel = Wheel();
    const size_t before = wheel.indices.size() / 3;
    ClusteredMesh fine = Cluster(wheel.vertices, wheel.indices, 1e-4f);
    EXPECT_EQ(fine.indices.size() / 3, before) << "a grid finer than the part changes nothing";

    // The cell is 0.09 and a stud 0.06 wide, so a stud's corners can fall together, while the tyre
    // spans about ten cells. Of the 208 triangles at most 124 may remain.
    const float cell = 0.45f / 5.0f;
    ClusteredMesh mid = Cluster(wheel.vertices, wheel.indices, cell);
    EXPECT_LE(mid.indices.size() / 3, before * 6 / 10);
    EXPECT_GE(mid.indices.size() / 3, 24u) << "the tyre is still there";
    Vec3 lo(1e9f), hi(-1e9f);
    for (size_t t = 0; t + 2 < mid.indices.size(); t += 3) {
        const Vec3 a = mid.vertices[mid.indices[t]].position, b = mid.vertices[mid.indices[t + 1]].position,
                   c = mid.vertices[mid.indices[t + 2]].position;
        EXPECT_TRUE(a != b && b != c && a != c) << "no collapsed triangle is kept";
        for (Vec3 p : {a, b, c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // Every corner is an average of the corners in its cell: the outline moves by under a cell.
    EXPECT_NEAR(hi.x, 0.48f, cell);
    // The studs at angles 0 and pi stick out to 0.45 + 0.03 = 0.48 along x; in y the tyre's half
    // height of 0.14 is the limit.
    EXPECT_NEAR(lo.x, -0.48f, cell);
    EXPECT_NEAR(hi.y, 0.14f, cell);
    EXPECT_NEAR(lo.y, -0.14f, cell);
    for (const ModelVertex& v : mid.vertices) EXPECT_FLOAT_EQ(v.color.r, 0.1f) << "faces keep their colour";
}

TEST(MeshCluster, CoincidentFacesOfOneWindingBecomeOneAndBadIndicesAreSkipped) {
    Part p;
    p.Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    p.Triangle({0.01f, 0, 0}, {1, 0.01f, 0}, {0, 1, 0});  // the same face, a little off
    p.Triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});          // its back
    // The three triangles made nine vertices, so index 99 points past them and this fourth
    // triangle has to be dropped.
    p.indices.insert(p.indices.end(), {0, 1, 99});
    ClusteredMesh m = Cluster(p.vertices, p.indices, 0.25f);
    // Six indices are two triangles: the first two faces merge, as a shift of 0.01 is small
    // against the 0.25 cell, while the reversed corner order keeps the third apart.
    EXPECT_EQ(m.indices.size(), 6u) << "one front, one back";
    // A cell size of zero gives an empty mesh.
    EXPECT_TRUE(Cluster(p.vertices, p.indices, 0.0f).indices.empty());
}

}  // namespace
