/*
 * Checks the geometry of the built-in shapes: their extents, vertex and index counts, winding and
 * normals. expectWellFormed holds the rules common to all of them and runs on each primitive, on
 * each counted mesh and on a hand-made triangle, while the other tests compare normals with the
 * exact shape. The last test turns to Mesh, which shares one set of data among primitives of a
 * shape and keeps the caller's data for a generated mesh.
 */
#include "platform/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/Mesh.h"

namespace orb::test {
namespace {

// The box around a mesh. It starts inside out, so that the first vertex replaces both corners; a
// mesh without vertices leaves it that way.
struct Bounds {
  Vec3 min{1e9f, 1e9f, 1e9f};
  Vec3 max{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const MeshData& mesh) {
  Bounds b;
  for (const MeshVertex& v : mesh.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
             std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
             std::max(b.max.z, v.position.z)};
  }
  return b;
}

// Compares each component on its own, to within 1e-5; `what` tells in a failure which of several
// checks it was.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Every index in range; every normal of unit length; every texture coordinate in [0, 1]; every
// triangle of non-zero area and turning counter-clockwise seen from where its corners' normals
// point, so that back-face culling keeps the outside.
void expectWellFormed(const MeshData& mesh) {
  // These are ASSERTs because the triangle loop below reads three indices at a time and uses them
  // unchecked. A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::uint32_t i : mesh.indices) {
    ASSERT_LT(i, mesh.vertices.size());
  }
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_NEAR(v.normal.length(), 1, 1e-5f);
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
    EXPECT_GE(v.uv.y, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    // The cross product points to the side from which a, b, c turn counter-clockwise, and its
    // length is twice the triangle's area.
    const Vec3 face = Vec3::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(face.length(), 1e-7f) << "triangle " << t / 3 << " has no area";
    for (const MeshVertex* corner : {&a, &b, &c}) {
      // Above 0 rather than near 1, because on a round surface the corners' normals lean away from
      // the flat face.
      EXPECT_GT(Vec3::dot(face.normalized(), corner->normal), 0)
          << "triangle " << t / 3 << " faces away from its normals";
    }
  }
}

// One primitive and its expected extent. The shapes are centred on the origin, so a single half
// size gives both corners: the capsule's {0.5, 1, 0.5} means y runs from -1 to 1.
struct ShapeCase {
  PrimitiveShape shape;
  const char* name;
  Vec3 halfSize;

  // GoogleTest finds this through the argument's type and prints the name instead of the raw
  // bytes.
  friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveTest, IsWellFormedAndAsLargeAsItsShapeSays) {
  const MeshData mesh = ProceduralMesh::build(GetParam().shape);
  // An empty mesh would pass expectWellFormed, as its loops would have nothing to check.
  ASSERT_FALSE(mesh.vertices.empty());
  expectWellFormed(mesh);
  const Bounds b = boundsOf(mesh);
  expectNear(b.max, GetParam().halfSize, "max");
  expectNear(b.min, -GetParam().halfSize, "min");
}

INSTANTIATE_TEST_SUITE_P(
    EveryShape, PrimitiveTest,
    ::testing::Values(ShapeCase{PrimitiveShape::Box, "Box", {0.5f, 0.5f, 0.5f}},
                      ShapeCase{PrimitiveShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
                      ShapeCase{PrimitiveShape::Capsule, "Capsule", {0.5f, 1, 0.5f}},
                      ShapeCase{PrimitiveShape::Cylinder, "Cylinder", {0.5f, 1, 0.5f}},
                      ShapeCase{PrimitiveShape::Quad, "Quad", {0.5f, 0.5f, 0}},
                      ShapeCase{PrimitiveShape::Plane, "Plane", {0.5f, 0, 0.5f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

struct CountCase {
  const char* what;
  MeshData mesh;
  std::size_t vertices;
  std::size_t indices;
};

TEST(ProceduralMeshTest, MakesAsManyVerticesAndIndicesAsDocumented) {
  // A row of a round shape has one vertex more than it has segments, so that the seam can carry
  // both ends of the texture. Sphere 8x4 has 5 rows of 9 vertices. Its 4 bands would take 6 * 8 *
  // 4 = 192 indices, but at each pole a segment needs one triangle instead of two, which saves 2 *
  // 8 * 3 = 48 and leaves 144.
  const CountCase cases[] = {
      {"box", ProceduralMesh::box(), 24, 36},
      {"quad", ProceduralMesh::quad(), 4, 6},
      {"plane", ProceduralMesh::plane(), 4, 6},
      {"sphere 8x4", ProceduralMesh::sphere(8, 4), 5 * 9, 6 * 8 * 3},
      {"sphere 3x2", ProceduralMesh::sphere(3, 2), 3 * 4, 6 * 3 * 1},
      {"capsule 8x3", ProceduralMesh::capsule(8, 3), 2 * 4 * 9, 12 * 8 * 3},
      {"capsule 3x1", ProceduralMesh::capsule(3, 1), 2 * 2 * 4, 12 * 3 * 1},
      {"cylinder 8", ProceduralMesh::cylinder(8), 6 * 9, 12 * 8},
  };
  for (const CountCase& c : cases) {
    // Names the shape in failures reported from inside expectWellFormed too.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.mesh.vertices.size(), c.vertices);
    EXPECT_EQ(c.mesh.indices.size(), c.indices);
    expectWellFormed(c.mesh);
  }
}

TEST(ProceduralMeshTest, RoundSurfacesHaveSmoothOutwardNormals) {
  for (const MeshVertex& v : ProceduralMesh::sphere(16, 8).vertices) {
    // The radius is 0.5, so doubling a position gives a vector of unit length.
    expectNear(v.normal, v.position * 2, "a sphere's normal points from its centre");
  }
  // On the capsule's straight part the normal is horizontal; on a cap it points from the cap's
  // centre, half a metre above or below the middle.
  for (const MeshVertex& v : ProceduralMesh::capsule(16, 4).vertices) {
    // A capsule vertex at (0, 1, 0) belongs to the cap centred at y = 0.5: the offset is (0, 0.5,
    // 0), which doubled gives the normal (0, 1, 0). At exactly y = 0.5 either branch gives the
    // same horizontal normal.
    const float capCentre = v.position.y > 0.5f ? 0.5f : v.position.y < -0.5f ? -0.5f : 0;
    const Vec3 fromAxis{v.position.x, capCentre == 0 ? 0 : v.position.y - capCentre, v.position.z};
    expectNear(v.normal, fromAxis * 2, "a capsule's normal");
  }
}

TEST(ProceduralMeshTest, FlatFacesKeepTheirOwnNormals) {
  const MeshData box = ProceduralMesh::box();
  for (const MeshVertex& v : box.vertices) {
    // Each corner sits on the face its normal names.
    EXPECT_NEAR(Vec3::dot(v.position, v.normal), 0.5f, 1e-6f);
  }
  EXPECT_EQ(ProceduralMesh::quad().vertices.front().normal, -Vec3::forward());
  EXPECT_EQ(ProceduralMesh::plane().vertices.front().normal, Vec3::up());
  for (const MeshVertex& v : ProceduralMesh::cylinder(8).vertices) {
    // Normals are vertical on the caps and horizontal on the side, so any limit between 0 and 1
    // tells them apart. The caps lie at y = 1 and y = -1, which is why a cap's position and normal
    // share the same y.
    if (std::abs(v.normal.y) > 0.5f) {
      EXPECT_NEAR(v.position.y, v.normal.y, 1e-6f) << "a cap's normal points out of its cap";
    } else {
      expectNear(v.normal, {v.position.x * 2, 0, v.position.z * 2}, "the side's normal");
    }
  }
}

TEST(MeshTest, PrimitivesOfAShapeShareTheirDataAndGeneratedMeshesKeepTheirs) {
  const Mesh a = Mesh::primitive(PrimitiveShape::Sphere);
  const Mesh b = Mesh::primitive(PrimitiveShape::Sphere);
  // Compares addresses, not contents: equal copies would not do.
  EXPECT_EQ(&a.data(), &b.data()) << "a backend uploads each primitive once";
  EXPECT_NE(&a.data(), &Mesh::primitive(PrimitiveShape::Capsule).data());
  EXPECT_EQ(a.shape(), PrimitiveShape::Sphere);
  EXPECT_EQ(a.data().vertices.size(),
            ProceduralMesh::build(PrimitiveShape::Sphere).vertices.size());
  EXPECT_EQ(Mesh().shape(), PrimitiveShape::Box);

  auto triangle = std::make_shared<MeshData>();
  // The second corner lies at x = -1 so that the winding agrees with the normals: (-1, 0, 0) x (0,
  // 1, 0) = (0, 0, -1). At x = 1 the triangle would face the other way and fail expectWellFormed.
  triangle->vertices = {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                        {{-1, 0, 0}, {0, 0, -1}, {1, 0}},
                        {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
  triangle->indices = {0, 1, 2};
  const Mesh made = Mesh::generated(triangle);
  EXPECT_FALSE(made.shape().has_value());
  EXPECT_EQ(&made.data(), triangle.get());
  expectWellFormed(made.data());
}

}  // namespace
}  // namespace orb::test
