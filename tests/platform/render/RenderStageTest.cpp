/*
 * Checks what the render stage hands to a renderer each frame: which cameras and meshes are in it,
 * in what order and with which world values. Most tests build a scene, step the host and read the
 * frame that RecordingRenderer kept; one watches where the frame's lists live, and one drives a
 * RenderStage by hand. Scene changes show up only in the frame of the next step.
 */
#include "platform/render/RenderStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererNull.h"
#include "tests/platform/render/RecordingRenderer.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Compares two rotations by what they do to two axes, because a quaternion and its negative are
// the same turn though their components differ.
void expectSameTurn(Quat actual, Quat expected) {
  expectNear(actual * Vec3::forward(), expected * Vec3::forward());
  expectNear(actual * Vec3::up(), expected * Vec3::up());
}

Camera* cameraOn(const std::string& name, Vec3 at = {}) {
  GameObject* object = GameObject::create(name);
  object->transform().setPosition(at);
  return object->addComponent<Camera>();
}

// `at` is a world position, even under a parent.
MeshRenderer* meshOn(const std::string& name, Vec3 at, Transform* parent = nullptr) {
  GameObject* object = GameObject::create(name, Activation::Active, parent);
  object->transform().setPosition(at);
  return object->addComponent<MeshRenderer>();
}

// Moves its object in the late update, as the camera rigs do.
class LateMover : public Behaviour {
 public:
  void lateUpdate() override { transform().translate({1, 0, 0}); }
};

// The renderer is attached before a test makes its first object, so `frames` holds one entry for
// each step of the test.
class RenderStageTest : public ::testing::Test {
 protected:
  RenderStageTest() { attachRenderer(host.host(), renderer); }

  TestHost host;
  RecordingRenderer renderer;
};

TEST_F(RenderStageTest, RendersOnceAFrameWhereTheLateUpdateLeftTheScene) {
  MeshRenderer* mesh = meshOn("Mover", {0, 0, 0});
  mesh->gameObject().addComponent<LateMover>();
  host.step();
  ASSERT_EQ(renderer.frames.size(), 1u);
  ASSERT_EQ(renderer.last().meshes.size(), 1u);
  // The mover started at 0 and moves 1 in each late update, so x = 1 shows the frame was collected
  // after that update and not before.
  expectNear(renderer.last().meshes[0].position, {1, 0, 0});

  destroy(&mesh->gameObject());
  host.step();
  ASSERT_EQ(renderer.frames.size(), 2u);
  EXPECT_EQ(renderer.last().meshes.size(), 1u) << "destroyed at the end of the frame it drew";
  host.step();
  EXPECT_TRUE(renderer.last().meshes.empty());
}

TEST_F(RenderStageTest, CamerasComeInDrawingOrderWithWhatTheyLookLike) {
  // Made first but with the higher depth, so that creation order alone would put it in the wrong
  // place.
  Camera* screenLate = cameraOn("ScreenLate");
  screenLate->setDepth(1);
  Camera* screen = cameraOn("Screen", {1, 2, 3});
  screen->transform().setRotation(Quat::euler(55, 0, 0));
  screen->setFieldOfView(40);
  screen->setClipPlanes(0.5f, 200);
  screen->setClearColor(std::nullopt);
  Camera* map = cameraOn("Map", {0, 40, 0});
  map->setOrthographic(true);
  map->setOrthographicSize(20);
  map->setTarget(RenderTarget{"map", 512, 256});
  Camera* off = cameraOn("Off");
  off->setEnabled(false);
  cameraOn("Hidden")->gameObject().setActive(false);

  host.step();
  // This refers into the last recorded frame. The next step adds a frame to the vector and may
  // move the older ones, so `views` and `s` must not be read after it; the checks further down ask
  // last() again.
  const std::vector<CameraView>& views = renderer.last().cameras;
  ASSERT_EQ(views.size(), 3u) << "disabled cameras and cameras on inactive objects are left out";
  EXPECT_EQ(views[0].target, map->target()) << "pictures first: the screen shows them";
  EXPECT_EQ(views[1].depth, 0);
  EXPECT_EQ(views[2].depth, 1) << "lower depth first";

  EXPECT_EQ(views[0].target->name, "map");
  EXPECT_EQ(views[0].target->width, 512);
  EXPECT_TRUE(views[0].orthographic);
  EXPECT_FLOAT_EQ(views[0].orthographicSize, 20);
  expectNear(views[0].position, {0, 40, 0});
  EXPECT_TRUE(views[0].clearColor.has_value()) << "a camera clears to a colour by default";

  const CameraView& s = views[1];
  EXPECT_EQ(s.target, nullptr) << "the screen";
  expectNear(s.position, {1, 2, 3});
  expectSameTurn(s.rotation, Quat::euler(55, 0, 0));
  EXPECT_FLOAT_EQ(s.fieldOfView, 40);
  EXPECT_FLOAT_EQ(s.nearClip, 0.5f);
  EXPECT_FLOAT_EQ(s.farClip, 200);
  EXPECT_FALSE(s.clearColor.has_value()) << "clears the depth only";

  screenLate->setDepth(-1);
  off->setEnabled(true);
  host.step();
  // Now the map comes first, then ScreenLate at -1, then Screen and Off, both at depth 0.
  ASSERT_EQ(renderer.last().cameras.size(), 4u);
  EXPECT_EQ(renderer.last().cameras[1].depth, -1);
  // Equal depths keep creation order.
  expectNear(renderer.last().cameras[2].position, {1, 2, 3});
}

TEST_F(RenderStageTest, MeshesCarryTheirWorldTransformAndLeaveOutWhatIsNotSeen) {
  GameObject* parent = GameObject::create("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Quat::euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});
  MeshRenderer* child = meshOn("Child", {0, 0, 0}, &parent->transform());
  // Replaces the position meshOn gave it. The parent doubles (1, 0, 0) and its quarter turn about
  // y points it along -z, so the child stands at (10, 0, -2) in the world.
  child->transform().setLocalPosition({1, 0, 0});
  child->transform().setLocalScale({1, 3, 1});
  child->setCenter({0, 1, 0});
  child->setSize({0.5f, 0.5f, 4});
  child->setMesh(Mesh::primitive(PrimitiveShape::Capsule));
  child->material().color = Color{1, 0, 0, 1};
  child->material().texture = "fig_1";
  MeshRenderer* hidden = meshOn("Hidden", {5, 0, 0});
  hidden->material().visible = false;
  MeshRenderer* inactive = meshOn("Inactive", {6, 0, 0});
  inactive->gameObject().setActive(false);

  host.step();
  ASSERT_EQ(renderer.last().meshes.size(), 1u);
  // Points into the recorded frame, so it is good only until the next step.
  const MeshDraw& draw = renderer.last().meshes[0];
  const Transform& t = child->transform();
  // The same as the transform's own world values: the centre scaled (2 * 3 = 6 up) and turned.
  expectNear(draw.position, t.position() + t.rotation() * Vec3::scale(t.lossyScale(), {0, 1, 0}));
  // The child's (10, 0, -2) with the centre's 6 up added; the turn about y leaves that offset as
  // it is.
  expectNear(draw.position, {10, 6, -2});
  expectSameTurn(draw.rotation, t.rotation());
  // The mesh's size times both scales: 0.5 * 2 * 1 = 1, 0.5 * 2 * 3 = 3 and 4 * 2 * 1 = 8.
  expectNear(draw.scale, {1, 3, 8});
  // The draw points at the renderer's own mesh rather than a copy, so the child must outlive the
  // reading of the frame.
  EXPECT_EQ(draw.mesh, &child->mesh());
  EXPECT_EQ(draw.mesh->shape(), PrimitiveShape::Capsule);
  EXPECT_EQ(draw.material->texture, "fig_1");
  EXPECT_EQ(draw.material->color, (Color{1, 0, 0, 1}));

  // Swaps what is seen: the child goes with its parent while Hidden comes back, so the count stays
  // 1 and only the position tells them apart.
  parent->setActive(false);
  hidden->material().visible = true;
  host.step();
  ASSERT_EQ(renderer.last().meshes.size(), 1u) << "a child of an inactive object is not seen";
  expectNear(renderer.last().meshes[0].position, {5, 0, 0});
}

// Keeps where the frame's lists live, frame after frame.
class BufferWatcher : public Renderer {
 public:
  // Keeps addresses only. They are compared later and not followed, so it does not matter whether
  // the lists still exist by then.
  void render(const RenderFrame& frame) override {
    cameraBuffers.push_back(frame.cameras.data());
    meshBuffers.push_back(frame.meshes.data());
  }
  std::vector<const CameraView*> cameraBuffers;
  std::vector<const MeshDraw*> meshBuffers;
};

TEST(RenderStageBuffersTest, AWarmFrameReusesTheFramesLists) {
  TestHost host;
  BufferWatcher watcher;
  attachRenderer(host.host(), watcher);
  cameraOn("A");
  cameraOn("B")->setTarget(RenderTarget{"map", 64, 64});
  for (int i = 0; i < 20; ++i) {
    meshOn("Mesh" + std::to_string(i), {static_cast<float>(i), 0, 0});
  }
  host.step(5);
  ASSERT_EQ(watcher.meshBuffers.size(), 5u);
  // The scene is complete before the first step and does not change, so even the first frame's
  // lists are large enough for the later ones.
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(watcher.cameraBuffers[i], watcher.cameraBuffers[0]);
    EXPECT_EQ(watcher.meshBuffers[i], watcher.meshBuffers[0]);
  }
}

TEST(RenderStageCollectTest, CollectingAgainReplacesTheFrame) {
  TestHost host;
  RendererNull null;
  // The host is here for the objects alone: no renderer is attached to it, and the test calls the
  // stage itself.
  RenderStage stage(null);
  meshOn("Box", {0, 1, 0});
  cameraOn("Main");
  stage.run();
  // run() has already gone through the scene once. Lists that were added to instead of replaced
  // would now hold two of each.
  const RenderFrame& frame = stage.collect();
  EXPECT_EQ(frame.cameras.size(), 1u);
  EXPECT_EQ(frame.meshes.size(), 1u);
}

}  // namespace
}  // namespace orb::test
