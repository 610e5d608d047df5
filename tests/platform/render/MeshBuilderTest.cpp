/*
 * Checks that MeshBuilder joins coloured, placed and turned parts into one mesh and fits it into a
 * unit box, using ProceduralMesh shapes as parts with known sizes and counts. It also checks the
 * frustum and cone shapes and the decoding of sRGB colours to linear ones.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Srgb.h"

namespace orb {
namespace {

TEST(MeshBuilderTest, PartsKeepTheirColoursAndTheFittedModelFillsTheUnitBox) {
  MeshBuilder model;
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  model.add(ProceduralMesh::box(), {0, 0.5f, 0}, {2, 1, 1}, red);
  model.add(ProceduralMesh::sphere(8, 4), {0, 1.5f, 0}, {1, 1, 1}, blue);
  // 24 box vertices plus (8 + 1) * (4 + 1) = 45 for the sphere make 69.
  EXPECT_EQ(model.data().vertices.size(), 24u + 9u * 5u);
  // The box covers x from -1 to 1 and y from 0 to 1, the sphere y from 1 to 2; together they span
  // 2 x 2 x 1.
  EXPECT_EQ(model.lowest(), (Vec3{-1, 0, -0.5f}));
  EXPECT_EQ(model.highest(), (Vec3{1, 2, 0.5f}));
  // Parts are appended in the order they were added, so the front vertex is the box's and the back
  // one the sphere's.
  EXPECT_EQ(model.data().vertices.front().colour, red);
  EXPECT_EQ(model.data().vertices.back().colour, blue);
  // The box's 36 indices come first; the sphere's follow, pointing past the box's 24 corners.
  for (std::size_t i = 36; i < model.data().indices.size(); ++i) {
    ASSERT_GE(model.data().indices[i], 24u);
  }

  const std::shared_ptr<const MeshData> fitted = model.fitUnitBox();
  for (const MeshVertex& v : fitted->vertices) {
    for (float c : {v.position.x, v.position.y, v.position.z}) {
      EXPECT_LE(std::abs(c), 0.5f + 1e-6f);
    }
    // Fitting changes the size of the model, but its normals must keep unit length.
    EXPECT_NEAR(v.normal.length(), 1, 1e-5f);
  }
  // The box's top face, once at y = 1, is now at y = 0 (the middle of the model's 2 m).
  EXPECT_NEAR(fitted->vertices[8].position.y, 0, 1e-6f);
}

TEST(MeshBuilderTest, ATurnedPartTurnsItsNormals) {
  MeshBuilder model;
  model.add(ProceduralMesh::plane(), {}, {1, 1, 1}, Color::white(), Quat::euler(90, 0, 0));
  const Vec3 n = model.data().vertices.front().normal;
  // The plane's normal starts along y. The absolute value leaves open which way along z it ends
  // up.
  EXPECT_NEAR(std::abs(n.z), 1, 1e-5f) << "a floor turned a quarter about x faces along z";
}

TEST(MeshBuilderTest, AFrustumIsClosedWithUnitNormalsAndAConeHasNoTopCap) {
  // A second argument of 0 closes the top to a point, so the cone needs fewer indices than the
  // frustum.
  const MeshData cone = ProceduralMesh::frustum(8, 0);
  const MeshData frustum = ProceduralMesh::frustum(8, 0.5f);
  EXPECT_LT(cone.indices.size(), frustum.indices.size());
  for (const MeshData* mesh : {&cone, &frustum}) {
    float top = -1;
    for (const MeshVertex& v : mesh->vertices) {
      EXPECT_NEAR(v.normal.length(), 1, 1e-5f);
      top = std::max(top, v.position.y);
    }
    EXPECT_FLOAT_EQ(top, 1);
  }
}

TEST(SrgbTest, DecodesPickedColoursToLinearAndKeepsAlpha) {
  const struct {
    float encoded;
    float linear;
  } table[] = {{0, 0}, {1, 1}, {0.5f, 0.2140f}, {0.04f, 0.0030960f}, {0.8f, 0.6038f}};
  for (const auto& row : table) {
    const Color c = fromSrgb({row.encoded, row.encoded, row.encoded, 0.25f});
    EXPECT_NEAR(c.r, row.linear, 1e-4f) << row.encoded;
    // Alpha decoded like a colour would come out near 0.05 instead of 0.25.
    EXPECT_FLOAT_EQ(c.a, 0.25f);
  }
}

}  // namespace
}  // namespace orb
