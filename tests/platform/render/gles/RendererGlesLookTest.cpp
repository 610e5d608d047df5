// How the renderer shades things: blob shadows, blending, fog and pictures.
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ProceduralMesh.h"
#include "tests/platform/render/gles/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

constexpr Color kFloor{0.8f, 0.74f, 0.58f, 1};

// A floor whose top is at y = 0, seen from straight above by an orthographic camera 2 m from the
// middle of its view to its top, with one object of `shape` standing at the origin.
Scene standingOn(PrimitiveShape shape) {
  Scene scene;
  scene.add(PrimitiveShape::Box, kFloor, {0, -0.1f, 0}, {10, 0.2f, 10});
  const Vec3 size = capsuleSize(0.3f, 1.6f);
  scene.add(shape, Scene::kBlue, {0, size.y, 0}, size);
  scene.orthographic({0, 10, 0}, Quat::euler(90, 0, 0), 2);
  return scene;
}

class ShadowTest : public RendererGlesTest, public ::testing::WithParamInterface<PrimitiveShape> {};

TEST_P(ShadowTest, OnlyACapsuleDarkensTheFloorAroundItsFoot) {
  const bool capsule = GetParam() == PrimitiveShape::Capsule;
  const Picture picture = draw(standingOn(GetParam()).frame);

  const Rgb floor = encoded(scenelight::litColour(kFloor, Vec3::up()));
  // 2 m away, and just outside the body's 0.3 m radius.
  EXPECT_TRUE(looksLike(picture.atView(0.9f, 0.9f), floor));
  const Rgb nearFoot = picture.atView(0.2f, 0);
  if (capsule) {
    EXPECT_GT(floor.r - nearFoot.r, 20) << nearFoot;
    EXPECT_GT(floor.g - nearFoot.g, 20) << nearFoot;
    EXPECT_GT(floor.b - nearFoot.b, 15) << nearFoot;
    // Nothing past its rim, 1.8 body radii out.
    EXPECT_TRUE(looksLike(picture.atView(0.29f, 0), floor));
  } else {
    EXPECT_TRUE(looksLike(nearFoot, floor));
  }
  EXPECT_EQ(renderer_->drawCalls(), capsule ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowTest,
                         ::testing::Values(PrimitiveShape::Capsule, PrimitiveShape::Cylinder),
                         [](const auto& info) {
                           return info.param == PrimitiveShape::Capsule ? "Capsule" : "Cylinder";
                         });

struct ShadowSize {
  const char* name;
  float radius;  // the material's, as a share of the drawn width
  bool darkensNear;
  bool darkensFar;
};

class ShadowSizeTest : public RendererGlesTest, public ::testing::WithParamInterface<ShadowSize> {};

// A small box, 0.2 m wide, seen from above: its material's shadow radius, times its width and
// the spread, sets how far out the floor darkens.
TEST_P(ShadowSizeTest, AMaterialsShadowRadiusSetsHowFarItsShadowReaches) {
  Scene scene;
  scene.add(PrimitiveShape::Box, kFloor, {0, -0.1f, 0}, {10, 0.2f, 10});
  scene.add(PrimitiveShape::Box, Scene::kBlue, {0, 0.1f, 0}, Vec3::one() * 0.2f);
  scene.lastMaterial().shadowRadius = GetParam().radius;
  scene.orthographic({0, 10, 0}, Quat::euler(90, 0, 0), 2);
  const Picture picture = draw(scene.frame);

  const Rgb floor = encoded(scenelight::litColour(kFloor, Vec3::up()));
  // 0.16 m and 0.5 m from the box's middle, both beside it.
  const Rgb near = picture.atView(0.08f, 0);
  const Rgb far = picture.atView(0.25f, 0);
  EXPECT_EQ(difference(near, floor) > 20, GetParam().darkensNear) << near;
  EXPECT_EQ(difference(far, floor) > 20, GetParam().darkensFar) << far;
  EXPECT_TRUE(looksLike(picture.atView(0.9f, 0.9f), floor));
  // The floor and the box are one batch; the shadows another.
  EXPECT_EQ(renderer_->drawCalls(), GetParam().radius > 0 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Radii, ShadowSizeTest,
                         ::testing::Values(ShadowSize{"None", 0, false, false},
                                           ShadowSize{"OneWidthOut", 1, true, false},
                                           ShadowSize{"ThreeWidthsOut", 3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererGlesTest, AMeshsCornerColoursAreTimesTheMaterialsColour) {
  // Two cubes side by side, red and green in their corners, in one mesh 2 m wide.
  MeshBuilder model;
  const MeshData cube = ProceduralMesh::box();
  model.add(cube, {-0.5f, 0, 0}, Vec3::one(), Scene::kRed);
  model.add(cube, {0.5f, 0, 0}, Vec3::one(), Scene::kGreen);
  constexpr Color kHalfGrey{0.5f, 0.5f, 0.5f, 1};
  Scene scene;
  scene.add(Mesh::generated(model.fitUnitBox()), kHalfGrey, {0, 0, 0}, {2, 1, 1});
  scene.orthographic({0, 0, -5}, Quat::identity(), 2);
  const Picture picture = draw(scene.frame);

  const auto times = [](Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, 1}; };
  EXPECT_TRUE(looksLike(picture.atView(-0.25f, 0), facingCamera(times(Scene::kRed, kHalfGrey))));
  EXPECT_TRUE(looksLike(picture.atView(0.25f, 0), facingCamera(times(Scene::kGreen, kHalfGrey))));
  EXPECT_TRUE(looksLike(picture.atView(0.75f, 0), encoded(Scene::kClear)));
  EXPECT_EQ(renderer_->drawCalls(), 1) << "one mesh, one draw, whatever its corners' colours";
}

TEST_F(RendererGlesTest, ATransparentBoxBlendsOverWhatIsBehindItEvenWhenListedFirst) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed.withAlpha(0.5f), {0, 0, 0});
  scene.add(PrimitiveShape::Box, Scene::kBlue, {0, 0, 3}, Vec3::one() * 4);
  scene.orthographic({0, 0, -5}, Quat::identity(), 2);
  const Picture picture = draw(scene.frame);

  // Blending mixes the encoded colours.
  const Rgb red = facingCamera(Scene::kRed);
  const Rgb blue = facingCamera(Scene::kBlue);
  const Rgb half{(red.r + blue.r) / 2, (red.g + blue.g) / 2, (red.b + blue.b) / 2};
  EXPECT_TRUE(looksLike(picture.atView(0, 0), half));
  EXPECT_TRUE(looksLike(picture.atView(0.75f, 0), blue));
  EXPECT_EQ(renderer_->drawCalls(), 2);
}

TEST_F(RendererGlesTest, ATransparentBoxBehindAnOpaqueOneIsHidden) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kBlue, {0, 0, 0});
  scene.add(PrimitiveShape::Box, Scene::kRed.withAlpha(0.5f), {0, 0, 3}, Vec3::one() * 4);
  scene.orthographic({0, 0, -5}, Quat::identity(), 2);
  const Picture picture = draw(scene.frame);

  EXPECT_TRUE(looksLike(picture.atView(0, 0), facingCamera(Scene::kBlue)));
}

TEST_F(RendererGlesTest, OverlappingTransparentBoxesBlendFarToNear) {
  Scene scene;
  // Listed near to far: drawn in that order the far one would blend over the near one.
  scene.add(PrimitiveShape::Box, Scene::kRed.withAlpha(0.5f), {0, 0, 0});
  scene.add(PrimitiveShape::Box, Scene::kGreen.withAlpha(0.5f), {0, 0, 2});
  scene.orthographic({0, 0, -5}, Quat::identity(), 2, Color::black());
  const Picture picture = draw(scene.frame);

  const Rgb red = facingCamera(Scene::kRed);
  const Rgb green = facingCamera(Scene::kGreen);
  // Green over black, then red over that.
  const Rgb expected{red.r / 2 + green.r / 4, red.g / 2 + green.g / 4, red.b / 2 + green.b / 4};
  EXPECT_TRUE(looksLike(picture.atView(0, 0), expected));
}

TEST_F(RendererGlesTest, FogTurnsAFarBoxTowardsTheClearColourAndLeavesANearOneAlone) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, {-1, 0, 0});
  // Its front face stands 35 m from the eye, between the fog's start and end.
  scene.add(PrimitiveShape::Box, Scene::kRed, {8, 0, 34}, Vec3::one() * 8);
  scene.camera({0, 0, -5});
  const Picture picture = draw(scene.frame);

  const Rgb clear = encoded(Scene::kClear);
  const Rgb nearBox = picture.atView(-0.3f, 0);
  const Rgb farBox = picture.atView(0.3f, 0);
  EXPECT_TRUE(looksLike(nearBox, facingCamera(Scene::kRed)));
  EXPECT_LT(difference(farBox, clear), difference(nearBox, clear) - 40) << farBox;
  EXPECT_NE(farBox, clear);
}

TEST_F(RendererGlesTest, AnOrthographicViewHasNoFog) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, {0, 0, 60});
  scene.orthographic({0, 0, 0}, Quat::identity(), 2);
  const Picture picture = draw(scene.frame);

  EXPECT_TRUE(looksLike(picture.atView(0, 0), facingCamera(Scene::kRed)));
}

// Pictures from an assets folder of the test's own.
class PictureTest : public RendererGlesTest {
 protected:
  void SetUp() override {
    RendererGlesTest::SetUp();
    std::filesystem::create_directories(folder_.path() / "assets" / "Sprites");
    // Red, green over blue, white: the quarters as the file has them, top row first.
    constexpr int kSide = 8;
    constexpr unsigned char kQuarters[2][2][4] = {{{255, 0, 0, 255}, {0, 255, 0, 255}},
                                                  {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    std::vector<unsigned char> quadrants;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const unsigned char* texel = kQuarters[y * 2 / kSide][x * 2 / kSide];
        quadrants.insert(quadrants.end(), texel, texel + 4);
      }
    }
    const auto file = folder_.path() / "assets" / "Sprites" / "quadrants.png";
    ASSERT_NE(stbi_write_png(file.c_str(), kSide, kSide, 4, quadrants.data(), kSide * 4), 0);
  }

  TempFolder folder_;
  Resources resources_{folder_.path() / "assets", folder_.path() / "data"};
  ScopedService<Resources> installed_{resources_};
};

struct PictureCase {
  std::string name;
  Vec3 eye;
  Quat rotation;
};

class PictureSideTest : public PictureTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureSideTest, AFaceShowsItsPictureTheRightWayRound) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Color::white(), Vec3::zero(), Vec3::one() * 2, Quat::identity(),
            "quadrants");
  scene.orthographic(GetParam().eye, GetParam().rotation, 1.25f);
  const Picture picture = draw(scene.frame);

  const auto dominant = [](Rgb c) {
    return c.r > c.g + 80 && c.r > c.b + 80      ? 'r'
           : c.g > c.r + 80 && c.g > c.b + 80    ? 'g'
           : c.b > c.r + 80 && c.b > c.g + 80    ? 'b'
           : c.r > 120 && c.g > 120 && c.b > 120 ? 'w'
                                                 : '?';
  };
  EXPECT_EQ(dominant(picture.atView(-0.4f, 0.4f)), 'r') << picture.atView(-0.4f, 0.4f);
  EXPECT_EQ(dominant(picture.atView(0.4f, 0.4f)), 'g') << picture.atView(0.4f, 0.4f);
  EXPECT_EQ(dominant(picture.atView(-0.4f, -0.4f)), 'b') << picture.atView(-0.4f, -0.4f);
  EXPECT_EQ(dominant(picture.atView(0.4f, -0.4f)), 'w') << picture.atView(0.4f, -0.4f);
  EXPECT_EQ(Log::count("quadrants"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, PictureSideTest,
                         ::testing::Values(PictureCase{"Front", {0, 0, -5}, Quat::identity()},
                                           PictureCase{"Back", {0, 0, 5}, Quat::euler(0, 180, 0)},
                                           PictureCase{"Side", {5, 0, 0}, Quat::euler(0, -90, 0)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PictureTest, AMissingPictureDrawsThePlainColourAndIsLoggedOnce) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, Vec3::zero(), Vec3::one() * 2, Quat::identity(),
            "no_such_picture");
  scene.camera({0, 0, -5});
  const Picture picture = draw(scene.frame, 3);

  EXPECT_TRUE(looksLike(picture.atView(0, 0), facingCamera(Scene::kRed)));
  EXPECT_EQ(Log::count("RendererGles: picture \"no_such_picture\""), 1u);
}

TEST_F(PictureTest, APictureTintsTheMaterialsColourInLinearLight) {
  Scene scene;
  // Its top-left quarter is red: a yellow material shows red there, lit as a red face.
  scene.add(PrimitiveShape::Box, {1, 1, 0, 1}, Vec3::zero(), Vec3::one() * 2, Quat::identity(),
            "quadrants");
  scene.orthographic({0, 0, -5}, Quat::identity(), 1.25f);
  const Picture picture = draw(scene.frame);

  EXPECT_TRUE(looksLike(picture.atView(-0.4f, 0.4f), facingCamera({1, 0, 0, 1})));
  EXPECT_TRUE(looksLike(picture.atView(0.4f, -0.4f), facingCamera({1, 1, 0, 1})));
}

}  // namespace
}  // namespace orb::test
