// A warm frame allocates nothing: the global operator new counts while the frames render.

#include <gtest/gtest.h>

#include "tests/platform/render/gles/SceneFixture.h"
#include "tests/support/AllocationCount.h"

namespace orb::test {
namespace {

// The scene mixes the kinds of work a frame can hold: a large batch, a capsule, blended spheres, a
// named texture, and two cameras of which one draws into a target.
TEST_F(RendererGlesTest, AWarmFrameAllocatesNothing) {
  Scene scene;
  for (int i = 0; i < 50; ++i) {
    scene.add(PrimitiveShape::Box, Scene::kRed, {static_cast<float>(i % 10), 0, 0});
  }
  scene.add(PrimitiveShape::Capsule, Scene::kBlue, {0, 1, -1});
  scene.add(PrimitiveShape::Sphere, Scene::kGreen.withAlpha(0.5f), {1, 1, -1});
  scene.add(PrimitiveShape::Sphere, Scene::kGreen.withAlpha(0.5f), {2, 1, -1});
  scene.add(PrimitiveShape::Box, Scene::kGreen, {3, 1, -1}, Vec3::one(), Quat::identity(),
            "no_picture_here");
  CameraView& map = scene.orthographic({0, 10, 0}, Quat::euler(90, 0, 0), 6);
  map.target = scene.target("map", 32, 32);
  scene.camera({0, 3, -8}, Quat::euler(20, 0, 0));
  // Draws before the counting starts, so that what the renderer sets up on first use is already
  // there.
  draw(scene.frame, 3);

  EXPECT_EQ(allocationsOf([&] {
              for (int i = 0; i < 3; ++i) {
                // Calls the renderer directly, because draw() also makes a Picture, which is no
                // part of rendering a frame.
                renderer_->render(scene.frame);
              }
            }),
            0);
}

}  // namespace
}  // namespace orb::test
