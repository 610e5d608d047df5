// How the renderer batches and keeps what it uploads: draw calls per kind of mesh, a mesh data's
// upload outliving neither it nor its address, and the instances of a batch each in its place.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/gles/GlesMeshCache.h"
#include "tests/platform/render/gles/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

// Boxes of 0.5 m on a `columns` x `rows` grid 1 m apart, centred on the origin in the x-y plane.
void grid(Scene& scene, int columns, int rows, PrimitiveShape shape = PrimitiveShape::Box,
          const std::function<Color(int, int)>& colour = {}, std::string texture = {}) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Vec3 at{static_cast<float>(column) - static_cast<float>(columns - 1) / 2,
                    static_cast<float>(row) - static_cast<float>(rows - 1) / 2, 0};
      scene.add(shape, colour ? colour(column, row) : Scene::kRed, at, Vec3::one() * 0.5f,
                Quat::identity(), texture);
    }
  }
}

struct DrawCallCase {
  std::string name;
  std::function<void(Scene&)> build;
  int drawCalls;
};

// With the project's assets installed, so that real pictures make kinds of their own.
class DrawCallTest : public RendererGlesTest, public ::testing::WithParamInterface<DrawCallCase> {
 protected:
  TempFolder data_;
  Resources resources_{ORB_ASSETS_DIR, data_.path()};
  ScopedService<Resources> installed_{resources_};
};

TEST_P(DrawCallTest, EachKindOfMeshIsOneDrawACamera) {
  Scene scene;
  scene.orthographic({0, 0, -5}, Quat::identity(), 6);
  GetParam().build(scene);
  draw(scene.frame);

  EXPECT_EQ(renderer_->drawCalls(), GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawCallTest,
    ::testing::Values(DrawCallCase{"TwoHundredBoxes", [](Scene& s) { grid(s, 20, 10); }, 1},
                      DrawCallCase{"ColoursShareADraw",
                                   [](Scene& s) {
                                     grid(s, 20, 10, PrimitiveShape::Box, [](int column, int row) {
                                       return Color{0.05f * static_cast<float>(column),
                                                    0.1f * static_cast<float>(row), 0.5f, 1};
                                     });
                                   },
                                   1},
                      DrawCallCase{"EachShape",
                                   [](Scene& s) {
                                     grid(s, 5, 5, PrimitiveShape::Box);
                                     grid(s, 5, 5, PrimitiveShape::Sphere);
                                     grid(s, 5, 5, PrimitiveShape::Cylinder);
                                   },
                                   3},
                      DrawCallCase{"EachPicture",
                                   [](Scene& s) {
                                     grid(s, 5, 5);
                                     grid(s, 5, 5, PrimitiveShape::Box, {}, "fig_1");
                                     grid(s, 5, 5, PrimitiveShape::Box, {}, "fig_2");
                                   },
                                   3},
                      DrawCallCase{"BlendedApart",
                                   [](Scene& s) {
                                     grid(s, 5, 5);
                                     grid(s, 5, 5, PrimitiveShape::Box,
                                          [](int, int) { return Scene::kRed.withAlpha(0.5f); });
                                   },
                                   2},
                      DrawCallCase{"CapsulesAndOneShadowDraw",
                                   [](Scene& s) { grid(s, 5, 1, PrimitiveShape::Capsule); }, 2},
                      DrawCallCase{"EachCamera",
                                   [](Scene& s) {
                                     grid(s, 20, 10);
                                     s.camera({0, 0, -20});
                                   },
                                   2},
                      DrawCallCase{"NothingToDraw", [](Scene&) {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(RendererGlesTest, EveryInstanceOfABatchIsDrawnWhereAndAsItIs) {
  open(80, 40);
  Scene scene;
  // A sphere first makes the boxes' batch start part-way along the instance buffer.
  scene.add(PrimitiveShape::Sphere, Scene::kGreen, {0, 0, 5}, Vec3::one() * 0.1f);
  grid(scene, 20, 10, PrimitiveShape::Box,
       [](int column, int row) { return (column + row) % 2 == 0 ? Scene::kRed : Scene::kBlue; });
  // 20 m by 10 m: each box sits in the middle of a 4 x 4 pixel cell.
  scene.orthographic({0, 0, -5}, Quat::identity(), 5);
  const Picture picture = draw(scene.frame);

  for (const auto& [column, row] : {std::pair{0, 0}, {19, 9}, {7, 3}, {8, 3}, {12, 6}}) {
    // Row 0 is at the bottom of the grid, the picture's rows count from its top.
    const Rgb pixel = picture.at(column * 4 + 2, (9 - row) * 4 + 2);
    const Color expected = (column + row) % 2 == 0 ? Scene::kRed : Scene::kBlue;
    EXPECT_TRUE(looksLike(pixel, facingCamera(expected))) << column << ", " << row;
  }
  EXPECT_EQ(renderer_->drawCalls(), 2);
}

// A quad of mesh data covering x from `left` to `left` + 1.
MeshData quadFrom(float left) {
  MeshData data = ProceduralMesh::quad();
  for (MeshVertex& v : data.vertices) {
    v.position.x += left + 0.5f;
  }
  return data;
}

// One block of memory handed out again whenever it is free, as a heap may reuse freed memory:
// data made with it lands where the last data made with it died, unless that is still alive.
alignas(std::max_align_t) unsigned char reusedBlock[256];
bool reusedBlockTaken = false;

template <class T>
struct ReusingAllocator {
  using value_type = T;
  ReusingAllocator() = default;
  template <class U>
  explicit ReusingAllocator(const ReusingAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (!reusedBlockTaken && n * sizeof(T) <= sizeof(reusedBlock)) {
      reusedBlockTaken = true;
      return reinterpret_cast<T*>(reusedBlock);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) {
    if (reinterpret_cast<unsigned char*>(p) == reusedBlock) {
      reusedBlockTaken = false;
    } else {
      ::operator delete(p);
    }
  }
  friend bool operator==(const ReusingAllocator&, const ReusingAllocator&) { return true; }
};

TEST_F(RendererGlesTest, ANewGeneratedMeshIsNeverTakenForOneThatDied) {
  const auto drawQuad = [&](std::shared_ptr<const MeshData> data) {
    Scene scene;
    scene.add(Mesh::generated(std::move(data)), Scene::kRed, Vec3::zero());
    scene.orthographic({0, 0, -5}, Quat::identity(), 1);
    return draw(scene.frame);
  };
  auto first = std::allocate_shared<const MeshData>(ReusingAllocator<MeshData>(), quadFrom(-1));
  const Picture before = drawQuad(first);
  ASSERT_TRUE(looksLike(before.atView(-0.5f, 0), facingCamera(Scene::kRed)));
  // Gone from the scene: made now, the second quad's data would take the first one's address.
  first.reset();
  const Picture after =
      drawQuad(std::allocate_shared<const MeshData>(ReusingAllocator<MeshData>(), quadFrom(0)));

  EXPECT_TRUE(looksLike(after.atView(0.5f, 0), facingCamera(Scene::kRed)));
  EXPECT_TRUE(looksLike(after.atView(-0.5f, 0), encoded(Scene::kClear)));
}

TEST_F(RendererGlesTest, AGeneratedMeshsDataIsLetGoOnceItIsNoLongerDrawn) {
  auto data = std::make_shared<const MeshData>(quadFrom(0));
  const std::weak_ptr<const MeshData> watch = data;
  {
    Scene scene;
    scene.add(Mesh::generated(std::move(data)), Scene::kRed, Vec3::zero());
    scene.camera({0, 0, -5});
    draw(scene.frame);
  }
  const RenderFrame empty;
  for (std::uint64_t i = 0; i < GlesMeshCache::kKeepFrames / 2; ++i) {
    renderer_->render(empty);
  }
  EXPECT_FALSE(watch.expired()) << "dropped while it may still come back";
  for (std::uint64_t i = 0; i < 2 * GlesMeshCache::kKeepFrames; ++i) {
    renderer_->render(empty);
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace orb::test
