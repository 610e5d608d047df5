/*
 * Checks the triangles that UiMesh builds from rectangles and quads, without a graphics context.
 * Shapes are appended to one vertex list, six vertices for a plain rectangle, while useTextures
 * decides whether the next ones join the current batch or start another. The tests read back
 * vertex counts, bounding boxes, colours and texture coordinates to cover batching, culling,
 * partial fills and nine-slicing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/gles/UiMesh.h"

namespace orb {
namespace {

constexpr PixelRect kScreen{0, 0, 200, 100};

// Sets only the rectangle and the clip; fill, border and the rest keep UiQuad's defaults until a
// test changes them.
UiQuad plainQuad(PixelRect rect, PixelRect clip = kScreen) {
  UiQuad quad;
  quad.rect = rect;
  quad.clip = clip;
  return quad;
}

UiPaint paint(UiShade shade = UiShade::Colour) {
  return {Color::white(), kScreen, shade};
}

// The bounding box of the mesh's vertices.
PixelRect bounds(const UiMesh& mesh) {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const UiVertex& v : mesh.vertices()) {
    left = std::min(left, v.x);
    top = std::min(top, v.y);
    right = std::max(right, v.x);
    bottom = std::max(bottom, v.y);
  }
  return {left, top, right - left, bottom - top};
}

TEST(UiMeshTest, ShapesSharingTexturesShareABatchWhateverTheirClips) {
  UiMesh mesh;
  // The arguments are the image and the glyph texture, where 0 means that the shape needs none.
  // Such a shape leaves the slot as it is, and a slot still empty can be filled later without
  // breaking the batch.
  mesh.useTextures(7, 0);
  mesh.addRect({0, 0, 10, 10}, {}, paint(UiShade::Image));
  mesh.useTextures(0, 0);  // a plain rectangle, with another clip
  mesh.addRect({0, 0, 10, 10}, {}, {Color::white(), {0, 0, 5, 5}, UiShade::Colour});
  mesh.useTextures(0, 9);  // text: the glyph slot is still free
  mesh.addRect({0, 0, 10, 10}, {}, paint(UiShade::Glyph));
  mesh.useTextures(7, 0);
  mesh.addRect({0, 0, 10, 10}, {}, paint(UiShade::Image));
  mesh.useTextures(8, 0);  // another page breaks the batch
  mesh.addRect({0, 0, 10, 10}, {}, paint(UiShade::Image));

  ASSERT_EQ(mesh.batches().size(), 2u);
  EXPECT_EQ(mesh.batches()[0].image, 7u);
  EXPECT_EQ(mesh.batches()[0].glyphs, 9u);
  EXPECT_EQ(mesh.batches()[0].first, 0u);
  // Four rectangles of six vertices share the first batch, so the second starts at vertex 24.
  EXPECT_EQ(mesh.batches()[0].count, 24u);
  EXPECT_EQ(mesh.batches()[1].image, 8u);
  EXPECT_EQ(mesh.batches()[1].first, 24u);
  EXPECT_EQ(mesh.batches()[1].count, 6u);
  // Vertex 6 is the first of the second rectangle. The clip travels with each vertex, which is why
  // differing clips can share a batch.
  EXPECT_EQ(mesh.vertices()[6].clip[2], 5.0f);
}

TEST(UiMeshTest, ShapesOutsideTheirClipOrFullyTransparentAreLeftOut) {
  UiMesh mesh;
  // The rectangle starts exactly where the clip ends; touching edges do not count as overlap.
  mesh.addRect({50, 50, 10, 10}, {}, {Color::white(), {0, 0, 50, 50}, UiShade::Colour});
  mesh.addRect({0, 0, 10, 10}, {}, {Color::white().withAlpha(0), kScreen, UiShade::Colour});
  EXPECT_TRUE(mesh.vertices().empty());
  mesh.addRect({45, 45, 10, 10}, {}, {Color::white(), {0, 0, 50, 50}, UiShade::Colour});
  EXPECT_EQ(mesh.vertices().size(), 6u);
}

TEST(UiMeshTest, ColoursArePremultipliedByAlpha) {
  UiMesh mesh;
  mesh.addRect({0, 0, 10, 10}, {}, {{1, 0.5f, 0, 0.5f}, kScreen, UiShade::Colour});
  const UiVertex& v = mesh.vertices()[0];
  // Each channel is multiplied by alpha and scaled to 255 with rounding: 1 * 0.5 * 255 = 127.5
  // becomes 128, and 0.5 * 0.5 * 255 = 63.75 becomes 64.
  EXPECT_THAT(std::vector<int>(v.color, v.color + 4), ::testing::ElementsAre(128, 64, 0, 128));
}

// A fill of the quad at (20, 10) sized 100 x 40, with the box and the number of vertices it should
// leave.
struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  PixelRect covered;  // the vertices' bounding box
  std::size_t vertices;

  friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class UiMeshFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiMeshFillTest, AFilledQuadCoversOnlyItsPart) {
  const FillCase& c = GetParam();
  UiQuad quad = plainQuad({20, 10, 100, 40});
  quad.fill = c.method;
  quad.fillAmount = c.amount;
  UiMesh mesh;
  mesh.addQuad(quad, {}, {1, 1}, UiShade::Colour);
  ASSERT_EQ(mesh.vertices().size(), c.vertices);
  // An empty mesh has no bounding box to compare, as bounds would return its start values.
  if (c.vertices > 0) {
    const PixelRect covered = bounds(mesh);
    EXPECT_NEAR(covered.x, c.covered.x, 1e-3);
    EXPECT_NEAR(covered.y, c.covered.y, 1e-3);
    EXPECT_NEAR(covered.width, c.covered.width, 1e-3);
    EXPECT_NEAR(covered.height, c.covered.height, 1e-3);
  }
}

// Without a fill method the amount is ignored, so Whole stays complete at 0.3. A vertical fill
// grows from the bottom: a quarter of 40 is 10, which starts at y = 10 + 30 = 40. A radial fill
// starts at the top middle and runs clockwise, so a quarter covers the top right part, and a full
// one is again a plain quad of six vertices.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiMeshFillTest,
    ::testing::Values(
        FillCase{"Whole", FillMethod::None, 0.3f, {20, 10, 100, 40}, 6},
        FillCase{"LeftHalf", FillMethod::Horizontal, 0.5f, {20, 10, 50, 40}, 6},
        FillCase{"BottomQuarter", FillMethod::Vertical, 0.25f, {20, 40, 100, 10}, 6},
        FillCase{"Empty", FillMethod::Horizontal, 0, {}, 0},
        // Top middle, top right corner, and the middle of the right edge.
        FillCase{"RadialQuarter", FillMethod::Radial360, 0.25f, {70, 10, 50, 20}, 6},
        FillCase{"RadialThreeQuarters", FillMethod::Radial360, 0.75f, {20, 10, 100, 40}, 12},
        FillCase{"RadialFull", FillMethod::Radial360, 1, {20, 10, 100, 40}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiMeshTest, ANineSliceKeepsItsCornersAndShrinksBordersThatDoNotFit) {
  UiQuad quad = plainQuad({0, 0, 100, 60});
  quad.border = {4, 2, 4, 2};  // left, bottom, right, top [sprite pixels]
  quad.borderScale = {2, 2};
  UiMesh mesh;
  mesh.addQuad(quad, {0, 0, 1, 1}, {16, 8}, UiShade::Image);
  // Three columns by three rows of cells, each with six vertices. The left border is 4 * 2 = 8
  // pixels wide on screen and the top one 2 * 2 = 4 high, while the texture coordinates are 4 / 16
  // and 2 / 8.
  ASSERT_EQ(mesh.vertices().size(), 9u * 6);
  // The top left cell: 8 x 4 screen pixels showing 4 x 2 of the 16 x 8 texels.
  const UiVertex& corner = mesh.vertices()[2];  // its bottom right vertex
  EXPECT_FLOAT_EQ(corner.x, 8);
  EXPECT_FLOAT_EQ(corner.y, 4);
  EXPECT_FLOAT_EQ(corner.u, 0.25f);
  EXPECT_FLOAT_EQ(corner.v, 0.25f);

  quad.rect = {0, 0, 10, 60};  // narrower than both side borders: they share the width
  // addQuad appends, so without clearing, vertex 2 would still belong to the first quad.
  mesh.clear();
  mesh.addQuad(quad, {0, 0, 1, 1}, {16, 8}, UiShade::Image);
  // The side borders want 8 + 8 = 16 pixels but have 10, so each gets 5. Two columns by three rows
  // remain, and u is still 0.25 because the border's texels are squeezed, not cut.
  ASSERT_EQ(mesh.vertices().size(), 6u * 6);  // no middle column
  EXPECT_FLOAT_EQ(mesh.vertices()[2].x, 5);
  EXPECT_FLOAT_EQ(mesh.vertices()[2].u, 0.25f);
}

TEST(UiMeshTest, OnlySpritesAreSliced) {
  UiQuad quad = plainQuad({0, 0, 100, 60});
  quad.border = {4, 4, 4, 4};
  UiMesh mesh;
  mesh.addQuad(quad, {}, {16, 16}, UiShade::Colour);
  mesh.addQuad(quad, {}, {16, 16}, UiShade::Opaque);
  // Both quads ignore their border and stay at six vertices each.
  EXPECT_EQ(mesh.vertices().size(), 12u);
}

}  // namespace
}  // namespace orb
