/*
 * Checks the geometry that Mesh generates, without drawing anything. One parameterised test runs
 * the same checks of bounds, normals and winding on each basic shape; separate tests cover the
 * seeded rock and the merging of several meshes into submeshes. The merging test matters to code
 * that packs many parts into one mesh, since it fixes how indices, bounds and mirrored transforms
 * come out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;

struct PrimitiveCase {
    const char* name;
    // A function rather than a finished mesh, so the shape is made inside its own test and not
    // while the cases are being registered.
    std::function<Mesh()> make;
    glm::vec3 low;
    glm::vec3 high;
};

class MeshPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Every primitive stands on the origin within its stated size, with unit normals, and its triangles
// face the way their normals say (so lighting and any culling agree).
TEST_P(MeshPrimitives, StandOnTheOriginWithOutwardUnitNormals) {
    const Mesh mesh = GetParam().make();
    ASSERT_FALSE(mesh.Empty());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.BoundsMin()[axis], GetParam().low[axis], 1e-4f) << axis;
        EXPECT_NEAR(mesh.BoundsMax()[axis], GetParam().high[axis], 1e-4f) << axis;
    }
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    int against = 0;
    // Three indices make one triangle.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Mesh::Vertex& a = vertices[indices[i]];
        const Mesh::Vertex& b = vertices[indices[i + 1]];
        const Mesh::Vertex& c = vertices[indices[i + 2]];
        for (const Mesh::Vertex* v : {&a, &b, &c}) EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-3f);
        // For corners in counter-clockwise order this cross product points toward the viewer, so
        // its sign against the normals tells whether the winding is right.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // With almost no area the cross product has no dependable direction.
        if (glm::length(face) < 1e-7f) continue;  // a sliver at a pole
        // The three normals are summed because on smooth shapes they differ from corner to corner.
        // Counting the wrong triangles gives one failure with a total instead of one for each.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) ++against;
    }
    EXPECT_EQ(against, 0);
}

// Sizes are full extents for boxes and panels, so Box({2, 1, 4}) spans -1 to 1, 0 to 1 and -2 to
// 2. Round shapes use 4 or 8 segments so that corners fall on the axes and the bounds reach the
// full radius. The torus is the exception to standing on the ground: it is centred on the origin,
// with a tube of 0.25 reaching from -0.25 to 0.25.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshPrimitives,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          return Mesh::Box({2, 1, 4});
                      },
                      {-1, 0, -2},
                      {1, 1, 2}},
        PrimitiveCase{"Cylinder",
                      [] { return Mesh::Cylinder(0.5f, 0.5f, 2.0f, 4); },
                      {-0.5f, 0, -0.5f},
                      {0.5f, 2, 0.5f}},
        PrimitiveCase{"FacetedFrustum",
                      [] { return Mesh::Cylinder(1.0f, 0.5f, 1.0f, 4, false); },
                      {-1, 0, -1},
                      {1, 1, 1}},
        PrimitiveCase{"Cone", [] { return Mesh::Cone(1.0f, 2.0f, 8); }, {-1, 0, -1}, {1, 2, 1}},
        PrimitiveCase{"Dome", [] { return Mesh::Dome(1.0f, 8, 4); }, {-1, 0, -1}, {1, 1, 1}},
        PrimitiveCase{"Sphere", [] { return Mesh::Sphere(0.5f, 8, 4); }, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        PrimitiveCase{"Panel", [] { return Mesh::Panel(2.0f, 1.0f); }, {-1, 0, -0.5f}, {1, 0, 0.5f}},
        PrimitiveCase{"Torus",
                      [] { return Mesh::Torus(1.0f, 0.25f, 8, 4); },
                      {-1.25f, -0.25f, -1.25f},
                      {1.25f, 0.25f, 1.25f}},
        PrimitiveCase{"Vault", [] { return Mesh::Vault(0.5f, 2.0f, 4); }, {-0.5f, 0, -1}, {0.5f, 0.5f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshRock, TheSameSeedGivesTheSameClosedStoneOnTheGround) {
    const Mesh a = Mesh::Rock(1.0f, 7);
    const Mesh b = Mesh::Rock(1.0f, 7);
    const Mesh c = Mesh::Rock(1.0f, 8);
    EXPECT_EQ(a.TriangleCount(), 32u);
    // The same seed has to give exactly equal bounds, so there is no tolerance here.
    EXPECT_EQ(a.BoundsMax(), b.BoundsMax());
    EXPECT_NE(a.BoundsMax(), c.BoundsMax());
    EXPECT_LT(a.BoundsMin().y, 0.0f);  // sunk in a little
    EXPECT_GT(a.BoundsMax().y, 0.3f);
}

TEST(MeshMerging, AppendedMeshesMoveAndStayInTheirOwnSubMeshes) {
    Mesh merged;
    merged.BeginSubMesh();
    merged.Append(Mesh::Box({1, 1, 1}), glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)));
    merged.Append(Mesh::Box({1, 1, 1}), glm::mat4(1.0f));
    merged.BeginSubMesh();
    // The negative z scale mirrors the panel, which reverses the order of its corners as seen from
    // above.
    merged.Append(Mesh::Panel(1, 1), glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, -1)));
    ASSERT_EQ(merged.SubMeshes().size(), 2u);
    // A box has 12 triangles, or 36 indices, and two of them went into the first submesh. The
    // panel's two triangles follow from index 72 on.
    EXPECT_EQ(merged.SubMeshes()[0].indexCount, 72u);
    EXPECT_EQ(merged.SubMeshes()[1].firstIndex, 72u);
    EXPECT_EQ(merged.SubMeshes()[1].indexCount, 6u);
    // The bounds cover both submeshes: the panel, stretched to a width of 2, gives -1 on the left,
    // and the moved box gives 5 + 0.5 on the right.
    EXPECT_EQ(merged.BoundsMin(), glm::vec3(-1, 0, -0.5f));
    EXPECT_EQ(merged.BoundsMax(), glm::vec3(5.5f, 1, 0.5f));
    // A mirroring scale keeps the panel facing up and turns its winding round to match.
    const auto& v = merged.Vertices();
    const auto& i = merged.Indices();
    const std::size_t first = merged.SubMeshes()[1].firstIndex;
    const glm::vec3 face = glm::cross(v[i[first + 1]].position - v[i[first]].position,
                                      v[i[first + 2]].position - v[i[first]].position);
    EXPECT_GT(face.y, 0.0f);
    EXPECT_NEAR(v[i[first]].normal.y, 1.0f, 1e-5f);
}

}  // namespace
