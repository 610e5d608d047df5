// A warm frame allocates nothing: the global operator new (replaced for this whole program)
// counts while the frames render.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/platform/render/gles/SceneFixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting) {
    ++allocations;
  }
  if (void* p = std::malloc(size != 0 ? size : 1)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orb::test {
namespace {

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
  draw(scene.frame, 3);

  allocations = 0;
  counting = true;
  for (int i = 0; i < 3; ++i) {
    renderer_->render(scene.frame);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace orb::test
