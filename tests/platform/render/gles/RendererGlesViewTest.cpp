// Where the renderer puts things: projections, the view's orientation, pictures, culling, depth
// and cameras drawing over each other.
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/render/gles/SceneFixture.h"

namespace orb::test {
namespace {

// A 2 m box at the origin seen from 5 m along -z: its front face is 4 m away.
struct ProjectionCase {
  std::string name;
  bool orthographic;
  int width;
  int height;
  // Half the height of the box's front face on the screen, as a part of the screen's half height.
  float halfExtent;
};

class ProjectionTest : public RendererGlesTest,
                       public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, ABoxInFrontShowsItsLitFaceAtTheCentreAndTheClearColourAround) {
  const ProjectionCase& c = GetParam();
  open(c.width, c.height);
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, Vec3::zero(), Vec3::one() * 2);
  CameraView& camera = scene.camera({0, 0, -5});
  camera.orthographic = c.orthographic;
  camera.orthographicSize = 2;
  camera.fieldOfView = 60;
  const Picture picture = draw(scene.frame);

  const Rgb face = facingCamera(Scene::kRed);
  const Rgb clear = encoded(Scene::kClear);
  const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
  const float inside = c.halfExtent - 0.08f;
  const float outside = c.halfExtent + 0.08f;
  EXPECT_TRUE(looksLike(picture.atView(0, 0), face));
  EXPECT_TRUE(looksLike(picture.atView(0, inside), face));
  EXPECT_TRUE(looksLike(picture.atView(0, -inside), face));
  EXPECT_TRUE(looksLike(picture.atView(inside / aspect, 0), face));
  EXPECT_TRUE(looksLike(picture.atView(-inside / aspect, 0), face));
  EXPECT_TRUE(looksLike(picture.atView(0, outside), clear));
  EXPECT_TRUE(looksLike(picture.atView(0, -outside), clear));
  EXPECT_TRUE(looksLike(picture.atView(outside / aspect, 0), clear));
  EXPECT_TRUE(looksLike(picture.atView(-outside / aspect, 0), clear));
  EXPECT_TRUE(looksLike(picture.at(0, 0), clear));
  EXPECT_TRUE(looksLike(picture.at(c.width - 1, c.height - 1), clear));
  EXPECT_EQ(renderer_->drawCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, ProjectionTest,
    ::testing::Values(
        // tan(30 degrees) = 0.577: 1 m up at 4 m is 0.25 / 0.577 of the half height.
        ProjectionCase{"Perspective", false, 64, 64, 0.433f},
        ProjectionCase{"PerspectiveWide", false, 96, 64, 0.433f},
        ProjectionCase{"Orthographic", true, 64, 64, 0.5f},
        ProjectionCase{"OrthographicWide", true, 96, 64, 0.5f}),
    [](const auto& info) { return info.param.name; });

// Which way is which on the screen, for an orthographic view 2 m from its middle to its top.
struct OrientationCase {
  std::string name;
  Vec3 eye;
  Quat rotation;
  Vec3 box;
  // Where the box shows, in GL's device coordinates.
  float x;
  float y;
};

class OrientationTest : public RendererGlesTest,
                        public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationTest, TheCamerasRightAndUpShowRightAndUp) {
  const OrientationCase& c = GetParam();
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, c.box, Vec3::one() * 0.6f);
  scene.orthographic(c.eye, c.rotation, 2);
  const Picture picture = draw(scene.frame);

  EXPECT_NE(picture.atView(c.x, c.y), encoded(Scene::kClear));
  EXPECT_EQ(picture.atView(-c.x, -c.y), encoded(Scene::kClear));
}

INSTANTIATE_TEST_SUITE_P(
    Views, OrientationTest,
    ::testing::Values(
        OrientationCase{"RightAlongZ", {0, 0, -5}, Quat::identity(), {1, 0, 0}, 0.5f, 0},
        OrientationCase{"UpAlongZ", {0, 0, -5}, Quat::identity(), {0, 1, 0}, 0, 0.5f},
        // Turned to look along +x, its right is -z.
        OrientationCase{"RightAlongX", {-5, 0, 0}, Quat::euler(0, 90, 0), {0, 0, -1}, 0.5f, 0},
        // The map cameras look down with +z (north) up and +x (east) to the right.
        OrientationCase{"MapEast", {0, 5, 0}, Quat::euler(90, 0, 0), {1, 0, 0}, 0.5f, 0},
        OrientationCase{"MapNorth", {0, 5, 0}, Quat::euler(90, 0, 0), {0, 0, 1}, 0, 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(RendererGlesTest, ACameraWithATargetDrawsIntoItsPictureAndNotOnTheScreen) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, Vec3::zero(), Vec3::one() * 2);
  // The picture is twice as wide as high: 8 m across, of which the box fills the middle 2.
  CameraView& map = scene.orthographic({0, 0, -5}, Quat::identity(), 2, Scene::kGreen);
  map.target = scene.target("map", 32, 16);
  // The screen's camera looks away from the box.
  scene.camera({0, 0, -5}, Quat::euler(0, 180, 0));
  EXPECT_EQ(renderer_->pictureTexture("map"), 0u);
  const Picture screen = draw(scene.frame);

  for (Rgb pixel : {screen.at(32, 32), screen.at(0, 0), screen.at(63, 63)}) {
    EXPECT_TRUE(looksLike(pixel, encoded(Scene::kClear)));
  }
  const GLuint texture = renderer_->pictureTexture("map");
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(renderer_->pictureTexture("minimap"), 0u);
  const Picture picture = readTexture(texture, 32, 16);
  EXPECT_TRUE(looksLike(picture.at(16, 8), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(picture.at(13, 8), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(picture.at(18, 8), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(picture.at(10, 8), encoded(Scene::kGreen)));
  EXPECT_TRUE(looksLike(picture.at(21, 8), encoded(Scene::kGreen)));
}

TEST_F(RendererGlesTest, APictureIsMadeAgainAtItsNewSizeAndTheScreenKeepsItsOwn) {
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, Vec3::zero(), Vec3::one() * 2);
  CameraView& map = scene.orthographic({0, 0, -5}, Quat::identity(), 2, Scene::kGreen);
  RenderTarget target{"map", 16, 16};
  map.target = &target;
  scene.orthographic({0, 0, -5}, Quat::identity(), 2);
  draw(scene.frame);
  target.width = 48;
  target.height = 40;
  const Picture screen = draw(scene.frame);

  const Picture picture = readTexture(renderer_->pictureTexture("map"), 48, 40);
  EXPECT_TRUE(looksLike(picture.at(24, 20), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(picture.at(47, 39), encoded(Scene::kGreen)));
  // The screen's view is set back to the whole screen after the picture's: the box fills the
  // middle half of it.
  EXPECT_TRUE(looksLike(screen.atView(0.4f, 0.4f), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(screen.atView(0.6f, 0.6f), encoded(Scene::kClear)));
}

struct CullingCase {
  std::string name;
  PrimitiveShape shape;
  Vec3 eye;
  Quat rotation;
  bool seen;
};

class CullingTest : public RendererGlesTest, public ::testing::WithParamInterface<CullingCase> {};

TEST_P(CullingTest, OnlyFrontFacesAreDrawn) {
  const CullingCase& c = GetParam();
  Scene scene;
  scene.add(c.shape, Scene::kRed, Vec3::zero(), Vec3::one() * 4);
  scene.camera(c.eye, c.rotation);
  const Picture picture = draw(scene.frame);

  EXPECT_EQ(picture.atView(0, 0) != encoded(Scene::kClear), c.seen) << picture.atView(0, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, CullingTest,
    ::testing::Values(
        // The quad faces -z.
        CullingCase{"QuadFromTheFront", PrimitiveShape::Quad, {0, 0, -3}, Quat::identity(), true},
        CullingCase{
            "QuadFromBehind", PrimitiveShape::Quad, {0, 0, 3}, Quat::euler(0, 180, 0), false},
        CullingCase{"BoxFromOutside", PrimitiveShape::Box, {0, 0, -5}, Quat::identity(), true},
        CullingCase{"BoxFromInside", PrimitiveShape::Box, {0, 0, 0}, Quat::identity(), false},
        CullingCase{
            "SphereFromInside", PrimitiveShape::Sphere, {0, 0, 0.5f}, Quat::identity(), false}),
    [](const auto& info) { return info.param.name; });

class DepthTest : public RendererGlesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DepthTest, ANearBoxHidesAFarOneWhicheverComesFirst) {
  Scene scene;
  const bool nearFirst = GetParam();
  const auto addNear = [&] { scene.add(PrimitiveShape::Box, Scene::kRed, {0, 0, 0}); };
  const auto addFar = [&] {
    scene.add(PrimitiveShape::Box, Scene::kGreen, {0, 0, 3}, Vec3::one() * 4);
  };
  if (nearFirst) {
    addNear();
    addFar();
  } else {
    addFar();
    addNear();
  }
  scene.orthographic({0, 0, -5}, Quat::identity(), 2);
  const Picture picture = draw(scene.frame);

  EXPECT_TRUE(looksLike(picture.atView(0, 0), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(picture.atView(0.75f, 0), facingCamera(Scene::kGreen)));
}

INSTANTIATE_TEST_SUITE_P(Orders, DepthTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

class ClearTest : public RendererGlesTest, public ::testing::WithParamInterface<bool> {};

// Two cameras on the screen, each seeing the box on its own side; the second one's clearing
// decides whether the first one's box stays.
TEST_P(ClearTest, ACameraWithoutAClearColourDrawsOverTheOneBefore) {
  const bool secondClears = GetParam();
  Scene scene;
  scene.add(PrimitiveShape::Box, Scene::kRed, Vec3::zero());
  scene.orthographic({-1, 0, -5}, Quat::identity(), 2);
  scene.orthographic({1, 0, -5}, Quat::identity(), 2,
                     secondClears ? std::optional<Color>(Scene::kGreen) : std::nullopt);
  const Picture picture = draw(scene.frame);

  EXPECT_TRUE(looksLike(picture.atView(-0.5f, 0), facingCamera(Scene::kRed)));
  if (secondClears) {
    EXPECT_TRUE(looksLike(picture.atView(0.5f, 0), encoded(Scene::kGreen)));
  } else {
    EXPECT_TRUE(looksLike(picture.atView(0.5f, 0), facingCamera(Scene::kRed)));
    EXPECT_TRUE(looksLike(picture.atView(0, 0.9f), encoded(Scene::kClear)));
  }
  EXPECT_EQ(renderer_->drawCalls(), 2);
}

INSTANTIATE_TEST_SUITE_P(Clearing, ClearTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Clears" : "DrawsOver"; });

}  // namespace
}  // namespace orb::test
