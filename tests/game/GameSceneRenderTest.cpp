/*
 * Checks what a level in play hands to the renderer: which cameras, in which order, and which
 * meshes, where and how large. The fixture attaches a recording renderer and starts level 1; each
 * test steps the host and then reads the last recorded frame. Expected values come from the live
 * scene objects, so the tests compare the frame with the scene and not with fixed coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderStage.h"
#include "tests/game/LevelRunFixture.h"
#include "tests/platform/render/RecordingRenderer.h"

namespace run::test {
namespace {

// Allows for rounding: points less than 0.0001 apart count as the same.
bool near(orb::Vec3 a, orb::Vec3 b) {
  return orb::Vec3::distance(a, b) < 1e-4f;
}

// A frame of a level in play, as the renderer receives it.
class GameSceneRenderTest : public LevelRunFixture {
 protected:
  GameSceneRenderTest() {
    orb::attachRenderer(host.host(), renderer);
    // The catalogue must be written before play(1), which builds the level from it. The corridor's
    // two "o" cells become the two coins counted below.
    writeCatalogue({{"\"COINS\"", {30, 60, 90}, corridor("o o")}});
    play(1);
  }

  static std::vector<orb::GameObject*> walls() {
    std::vector<orb::GameObject*> found;
    // Looks at direct children of the maze only, so a wall nested deeper would not be found.
    for (orb::Transform* child : orb::GameObject::find("Labyrinth1")->transform().children()) {
      if (child->gameObject().name() == "Wall") {
        found.push_back(&child->gameObject());
      }
    }
    return found;
  }

  // Returns a count and not a yes or no, so a test can also notice an object drawn twice.
  static int drawsAt(const orb::RenderFrame& frame, orb::Vec3 position) {
    int count = 0;
    for (const orb::MeshDraw& draw : frame.meshes) {
      count += near(draw.position, position) ? 1 : 0;
    }
    return count;
  }

  orb::test::RecordingRenderer renderer;
};

TEST_F(GameSceneRenderTest, DrawsTheMapPicturesThenTheMainCamera) {
  host.step();
  const std::vector<orb::CameraView>& cameras = renderer.last().cameras;
  ASSERT_EQ(cameras.size(), 3u);
  ASSERT_NE(cameras[0].target, nullptr);
  EXPECT_EQ(cameras[0].target->name, "map") << "the picture the clue map shows";
  EXPECT_TRUE(cameras[0].orthographic);
  const orb::GameObject* mapCamera = orb::GameObject::find("MapCamera");
  EXPECT_FLOAT_EQ(cameras[0].orthographicSize,
                  mapCamera->getComponent<orb::Camera>()->orthographicSize());
  EXPECT_TRUE(near(cameras[0].position, mapCamera->transform().position()));
  ASSERT_NE(cameras[1].target, nullptr);
  EXPECT_EQ(cameras[1].target->name, "minimap");
  // A null target stands for the screen. It comes after both textures, so the pictures shown on it
  // are already drawn for this frame.
  EXPECT_EQ(cameras[2].target, nullptr) << "the screen last";
  EXPECT_TRUE(near(cameras[2].position, orb::Camera::main()->transform().position()));
}

TEST_F(GameSceneRenderTest, DrawsEveryVisibleObjectWithTheWallsWhereTheyStand) {
  host.step();
  const std::vector<orb::GameObject*> mazeWalls = walls();
  // Without walls the loop below would check nothing and still pass.
  ASSERT_FALSE(mazeWalls.empty());
  // The floor, the walls, two coins, the rabbit, the heroine and the cat.
  ASSERT_EQ(renderer.last().meshes.size(), 1 + mazeWalls.size() + 2 + 1 + 2);
  for (orb::GameObject* wall : mazeWalls) {
    SCOPED_TRACE(wall->transform().position().x);
    const orb::Vec3 at = wall->transform().position();
    const orb::MeshDraw* drawn = nullptr;
    for (const orb::MeshDraw& draw : renderer.last().meshes) {
      // Position and size must both agree, so another mesh that happens to share the wall's centre
      // is not taken for it.
      if (near(draw.position, at) &&
          near(draw.scale, wall->getComponent<orb::BoxCollider>()->size())) {
        drawn = &draw;
      }
    }
    ASSERT_NE(drawn, nullptr) << "a wall is drawn where it stands, as large as its collider";
    EXPECT_EQ(drawn->mesh->shape(), orb::PrimitiveShape::Box);
    // Compares the direction that the rotation gives to forward; a roll about that direction would
    // go unnoticed.
    EXPECT_TRUE(near(drawn->rotation * orb::Vec3::forward(), wall->transform().forward()));
  }
}

TEST_F(GameSceneRenderTest, LeavesADeactivatedObjectOut) {
  orb::GameObject& coin = required("moneda");
  // The coin's mesh is drawn 0.6 above its object's position.
  const orb::Vec3 at = coin.transform().position() + orb::Vec3{0, 0.6f, 0};
  host.step();
  const std::size_t before = renderer.last().meshes.size();
  // Proves that the position above is right; otherwise the count of 0 after hiding the coin would
  // mean nothing.
  EXPECT_EQ(drawsAt(renderer.last(), at), 1);

  coin.setActive(false);
  host.step();
  EXPECT_EQ(renderer.last().meshes.size(), before - 1);
  EXPECT_EQ(drawsAt(renderer.last(), at), 0);

  controller().Cat->setActive(false);
  host.step();
  EXPECT_EQ(renderer.last().meshes.size(), before - 2) << "the cat token sends the cat away";
}

}  // namespace
}  // namespace run::test
