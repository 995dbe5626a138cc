/*
 * Checks the geometry that BuildPrimitive returns for the built-in shapes. The parameterised test
 * compares the extent with the expected box and tests the bounding radius, the normals and the
 * winding of the triangles. Winding is judged against the normals, so a mesh with both turned
 * inwards would pass there; the second test closes that gap by checking the direction of the
 * normals themselves.
 */
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMeshes.h"

using engine::PrimitiveMesh;
using engine::Vec3;
using engine::render::BuildPrimitive;

namespace {

struct MeshCase {
    PrimitiveMesh mesh;
    const char* name;
    Vec3 min, max;  // documented extent at scale 1
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }


class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, ExtentWindingAndBounds) {
    const MeshCase& c = GetParam();
    auto m = BuildPrimitive(c.mesh);
    ASSERT_FALSE(m.indices.empty());
    // The winding loop below reads indices in threes, so a leftover index would make it read past
    // the end.
    ASSERT_EQ(m.indices.size() % 3, 0u);

    // Starting from reversed extremes lets the first vertex set both corners.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // The radius is measured from the mesh origin and must reach the farthest vertex. For the
        // box that is a corner at sqrt(0.75), about 0.866; for the plane it is about 7.07.
        EXPECT_LE(glm::length(v.position), m.boundingRadius + 1e-4f) << "culling would drop a visible mesh";
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], c.min[a], 1e-4f) << c.name << " axis " << a;
        EXPECT_NEAR(hi[a], c.max[a], 1e-4f) << c.name << " axis " << a;
    }

    // Every triangle faces the way its vertex normals do; the culling of back faces relies on it.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& d = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, d run counter-clockwise. For the
        // corners (-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0) it is (0, 0, -1), which agrees
        // with the quad's normal.
        Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
        // Tested first because a triangle without area has a zero cross product and would be
        // reported as wrong winding.
        ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << i / 3;
        EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << i / 3 << " winds inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveMeshes,
    ::testing::Values(MeshCase{PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveMesh::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveMesh::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
                      MeshCase{PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// These solids are convex and centred on the origin, so an outward normal never points against the
// vertex position.
TEST(PrimitiveMeshNormals, PointOutOfClosedMeshes) {
    for (PrimitiveMesh mesh : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        auto m = BuildPrimitive(mesh);
        for (const auto& v : m.vertices)
            EXPECT_GE(glm::dot(v.normal, v.position), 0.0f) << "mesh " << static_cast<int>(mesh);
    }
    // The plane and the quad pass through the origin, where that product is 0 for either
    // direction, so their normals are compared exactly.
    auto plane = BuildPrimitive(PrimitiveMesh::Plane);
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    auto quad = BuildPrimitive(PrimitiveMesh::Quad);
    for (const auto& v : quad.vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

}  // namespace
