/*
 * Checks when colliders enter and leave the physics world, mostly by counting its objects after a
 * step. The tests build objects, change their life cycle by deactivating, disabling, destroying,
 * unloading or reparenting, then step the host so the world catches up. Raycasts and the static
 * bounds confirm that what left can no longer be found.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

class LifetimeTest : public ::testing::Test {
 protected:
  std::size_t inWorld() { return host.physics().objectCount(); }

  TestHost host;
};

TEST_F(LifetimeTest, CollidersJoinAtTheNextStepAndLeaveWhenDeactivatedDisabledOrDestroyed) {
  BoxCollider* wall = staticBox("Wall", {0, 0, 0}, {1, 1, 1});
  BoxCollider* other = staticBox("Other", {3, 0, 0}, {1, 1, 1});
  Rigidbody* heroine = heroineCapsule("Heroine", {6, 0, 0});
  EXPECT_EQ(inWorld(), 0u);
  host.step();
  EXPECT_EQ(inWorld(), 3u);

  wall->gameObject().setActive(false);
  host.step();
  EXPECT_EQ(inWorld(), 2u);
  // One collider returns and another leaves in the same step, so the count stays at 2.
  wall->gameObject().setActive(true);
  other->setEnabled(false);
  host.step();
  EXPECT_EQ(inWorld(), 2u);

  destroy(&heroine->gameObject());
  host.step();
  EXPECT_EQ(inWorld(), 1u) << "gone at the end of the frame that destroyed it";
  // Destroys just the component; its object lives on. With the other box still disabled, nothing
  // is left.
  destroy(wall);
  host.step();
  EXPECT_EQ(inWorld(), 0u) << "a destroyed collider component leaves too";
}

TEST_F(LifetimeTest, AParentDeactivatedTakesItsChildrensCollidersOut) {
  GameObject* maze = GameObject::create("Labyrinth1");
  for (int i = 0; i < 4; ++i) {
    staticBox("Wall", {i * 2.0f, 0, 0}, {1, 1, 1})->transform().setParent(&maze->transform());
  }
  host.step();
  EXPECT_EQ(inWorld(), 4u);
  maze->setActive(false);
  host.step();
  EXPECT_EQ(inWorld(), 0u);
  RaycastHit hit;
  // The ray runs along the row of walls at x = 0, 2, 4 and 6, so any collider left behind would
  // stop it.
  EXPECT_FALSE(Physics::raycast({-5, 0, 0}, {1, 0, 0}, hit));
  EXPECT_TRUE(Physics::staticBounds().empty());
}

TEST_F(LifetimeTest, UnloadingASceneLeavesNothingInTheWorld) {
  host.scenes().registerScene("Game", "Assets/Escenas/Game", [] {
    floorBox();
    for (int i = 0; i < 20; ++i) {
      staticBox("Wall", {i * 1.0f, 0.5f, 3}, {1, 1, 0.2f});
      triggerBox("Coin", {i * 1.0f, 0.5f, 1}, {0.3f, 0.3f, 0.3f});
    }
    heroineCapsule("Heroine", {0, 0, 0})->setVelocity({0, 0, 2});
  });
  host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
  host.loadScene("Game");
  host.step(10);
  // One floor, 20 walls, 20 coins and the heroine make 42. Reaching the same number after the
  // second load shows that nothing was left over or lost.
  EXPECT_EQ(inWorld(), 42u);
  host.loadScene("Menu");
  host.step();
  EXPECT_EQ(inWorld(), 0u);
  host.loadScene("Game");
  host.step(10);
  EXPECT_EQ(inWorld(), 42u);
}

TEST_F(LifetimeTest, ARigidbodyRemovedLeavesAStaticCollider) {
  floorBox();
  Rigidbody* body = heroineCapsule("Heroine", {0, 3, 0});
  host.step(5);
  destroy(body);
  // The height is read only after this step, because the body may still move the object during it.
  host.step();  // the body's last step
  const float y = GameObject::find("Heroine")->transform().position().y;
  EXPECT_LT(y, 3);
  host.step(20);
  EXPECT_FLOAT_EQ(GameObject::find("Heroine")->transform().position().y, y);
  EXPECT_EQ(inWorld(), 2u);
  // The capsule now counts as static beside the floor, hanging in the air where its body left it.
  EXPECT_EQ(Physics::staticBounds().size(), 2u);
}

TEST_F(LifetimeTest, AWorldDestroyedBeforeItsCollidersReleasesThem) {
  staticBox("Wall", {0, 0, 0}, {1, 1, 1});
  heroineCapsule("Heroine", {3, 0, 0});
  {
    PhysicsWorld other;
    // The first world to step takes both colliders, so the host's world finds none free until the
    // block ends and the other world is destroyed.
    other.step(0.02);
    EXPECT_EQ(other.objectCount(), 2u);
    host.step();
    EXPECT_EQ(inWorld(), 0u) << "a collider belongs to one world at a time";
  }
  host.step();
  EXPECT_EQ(inWorld(), 2u) << "released by the other world, they join the host's";
}

}  // namespace
}  // namespace orb::test
