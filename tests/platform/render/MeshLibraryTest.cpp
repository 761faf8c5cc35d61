/*
 * Builds unit meshes of each listed kind and detail and checks the geometry that culling, lighting
 * and back-face tests depend on. The parameterised test walks the vertices first, then the
 * triangles; the plain tests cover index counts, name lookup and the wedge's orientation.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/MeshLibrary.h"

namespace hb {
namespace {

struct MeshCase {
    MeshKind kind;
    MeshDetail detail;
};

class UnitMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(UnitMesh, fits_its_bounds_faces_outward_and_has_a_right_handed_frame) {
    const MeshData m = buildMesh(GetParam().kind, GetParam().detail);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The capsule may reach y = 1 and -1, twice the height of the other kinds; x and z stay within
    // half a unit for all of them.
    const float halfHeight = GetParam().kind == MeshKind::Capsule ? 1.0f : 0.5f;
    const float radius = meshBoundingRadius(GetParam().kind);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.position.y), halfHeight + 1e-4f);
        EXPECT_LE(glm::length(v.position), radius + 1e-3f) << "culling would drop a visible mesh";
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        // Normal maps assume tangent x bitangent points out of the surface.
        EXPECT_GT(glm::dot(glm::cross(v.tangent, v.bitangent), v.normal), 0.5f);
    }
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
        // (1,0,0), (0,1,0) gives (0,0,1). Comparing with the sum of the three normals allows for
        // smooth shading, where no single vertex normal equals the face's. A triangle without area
        // gives 0 and fails too.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " is wound inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, UnitMesh,
                         ::testing::Values(MeshCase{MeshKind::Box, MeshDetail::Full}, MeshCase{MeshKind::Plane, MeshDetail::Full},
                                           MeshCase{MeshKind::Cylinder, MeshDetail::Full}, MeshCase{MeshKind::Cylinder, MeshDetail::Low},
                                           MeshCase{MeshKind::Sphere, MeshDetail::Full}, MeshCase{MeshKind::Sphere, MeshDetail::Low},
                                           MeshCase{MeshKind::Capsule, MeshDetail::Full}, MeshCase{MeshKind::Capsule, MeshDetail::Low},
                                           MeshCase{MeshKind::Cone, MeshDetail::Full}, MeshCase{MeshKind::Wedge, MeshDetail::Full},
                                           MeshCase{MeshKind::Torus, MeshDetail::Full}, MeshCase{MeshKind::Torus, MeshDetail::Low}));

TEST(UnitMesh, low_detail_is_lighter_and_unknown_names_are_boxes) {
    // The index count is three times the triangle count, so Low must have less than half the
    // triangles; leaving out the detail argument uses the default.
    EXPECT_LT(buildMesh(MeshKind::Sphere, MeshDetail::Low).indices.size(), buildMesh(MeshKind::Sphere).indices.size() / 2);
    EXPECT_EQ(meshFromName("wedge"), MeshKind::Wedge);
    EXPECT_EQ(meshFromName("teapot"), MeshKind::Box);
    EXPECT_EQ(meshFromName("Box"), MeshKind::Box);
}

TEST(UnitMesh, wedge_is_a_roof_with_its_ridge_along_x) {
    const MeshData m = buildMesh(MeshKind::Wedge);
    // Vertices at the top, near y = 0.5, must have z = 0, which leaves x as the ridge's direction.
    for (const MeshVertex& v : m.vertices)
        if (v.position.y > 0.49f) {
            EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
        }
}

}  // namespace
}  // namespace hb
