/*
 * Checks that changes to objects, parents and colliders reach the physics world at the next step,
 * and that a step handles no more colliders than it must. WallStage holds a wall under a root and
 * measures its near face with a ray, so a change shows as a new distance from the starting 4.5.
 * The table test builds a stage per case; the fixture shares the same stage with the remaining
 * tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// A wall under a maze root, 5 m ahead of a ray along +z, after the step that took it in.
struct WallStage {
  WallStage() {
    maze = GameObject::create("Labyrinth1");
    wall = staticBox("Wall", {0, 0, 5}, {1, 1, 1});
    wall->transform().setParent(&maze->transform());
    host.step();
  }

  // Distance along +z from the origin to the first solid hit; -1 for none.
  float hitDistance() {
    RaycastHit hit;
    return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1;
  }

  TestHost host;
  GameObject* maze = nullptr;
  BoxCollider* wall = nullptr;
};

// Inherits the stage so that its members can be used directly in the tests, while the table test
// can still create stages of its own.
class SyncTest : public ::testing::Test, protected WallStage {};

TEST(SyncTableTest, AStaticColliderTakesEveryChangeAtTheNextStep) {
  struct Case {
    std::string change;
    std::function<void(WallStage&)> apply;
    float distance;  // after the next step
  };
  const Case cases[] = {
      {"moved",
       [](WallStage& t) {
         t.wall->transform().setPosition({0, 0, 8});
       },
       7.5f},
      {"its parent moved",
       [](WallStage& t) {
         t.maze->transform().setPosition({0, 0, 2});
       },
       6.5f},
      {"its parent scaled",
       [](WallStage& t) {
         // Scaling the root moves the child as well as stretching it: the centre goes to 10 and
         // the half depth to 1, so the face is at 9.
         t.maze->transform().setLocalScale({1, 1, 2});
       },
       9},
      {"turned",
       [](WallStage& t) {
         // The long side is turned away to x, which leaves a depth of 1 and the face at 4.5. If
         // the rotation were missed, the result would be 3.5.
         t.wall->setSize({1, 1, 3});
         t.wall->transform().setRotation(Quat::angleAxis(90, Vec3::up()));
       },
       4.5f},
      {"resized",
       [](WallStage& t) {
         t.wall->setSize({1, 1, 3});
       },
       3.5f},
      {"off centre",
       [](WallStage& t) {
         t.wall->setCenter({0, 0, 1});
       },
       5.5f},
      {"disabled", [](WallStage& t) { t.wall->setEnabled(false); }, -1},
      {"its parent deactivated", [](WallStage& t) { t.maze->setActive(false); }, -1},
      {"reparented under a moved root",
       [](WallStage& t) {
         GameObject* other = GameObject::create("Other");
         other->transform().setPosition({0, 0, 3});
         // With false the local position (0, 0, 5) is kept, so the wall lands at 3 + 5 = 8.
         // Keeping the world position would leave the distance at 4.5 and show nothing.
         t.wall->transform().setParent(&other->transform(), false);
       },
       7.5f},
  };
  for (const Case& c : cases) {
    // A new host and wall for each case, so no change carries over into the next.
    WallStage stage;
    ASSERT_NEAR(stage.hitDistance(), 4.5f, 1e-3f);
    c.apply(stage);
    EXPECT_NEAR(stage.hitDistance(), 4.5f, 1e-3f) << c.change << ": rays see the last step";
    stage.host.step();
    EXPECT_NEAR(stage.hitDistance(), c.distance, 1e-3f) << c.change;
  }
}

TEST_F(SyncTest, AColliderBackInPlayIsWhereItsObjectWentMeanwhile) {
  maze->setActive(false);
  host.step();
  maze->transform().setPosition({0, 0, 3});
  host.step();
  // The root moved while its wall was out of the world, and that must not bring the wall back.
  EXPECT_EQ(hitDistance(), -1);
  maze->setActive(true);
  host.step();
  // 5 + 3 - 0.5 = 7.5: the wall returns at its new place, not where it was taken out.
  EXPECT_NEAR(hitDistance(), 7.5f, 1e-3f);
}

TEST_F(SyncTest, StepsLookOnlyAtBodiesAndAtWhatChanged) {
  for (int i = 0; i < 20; ++i) {
    staticBox("Wall" + std::to_string(i), {i * 2.0f, 0, -5}, {1, 1, 1});
  }
  Rigidbody* heroine = heroineCapsule("Heroine", {0, 0, -2});
  host.step();
  // The 20 new walls, the fixture's wall and the heroine make 22.
  EXPECT_EQ(host.physics().syncedLastStep(), 22u) << "every collider once: a body was added";
  host.step(3);
  EXPECT_EQ(host.physics().syncedLastStep(), 1u) << "only the body, however many walls stand";
  wall->transform().translate({0, 0, 1});
  host.step();
  EXPECT_EQ(host.physics().syncedLastStep(), 2u) << "the body and the wall that moved";
  destroy(&heroine->gameObject());
  // The second step comes after the heroine has left, so it finds no body and no change to handle.
  host.step(2);
  EXPECT_EQ(host.physics().syncedLastStep(), 0u);
}

TEST_F(SyncTest, ABodyAddedUnderAStaticColliderMakesItFollowTheBody) {
  // The wall becomes a further collider of the root's new body, so it moves with that body.
  Rigidbody* body = maze->addComponent<Rigidbody>();
  // Kinematic, so that gravity does not move the root and only the transform below does.
  body->setKinematic(true);
  host.step();
  // The wall was the only static collider; belonging to a body now, it no longer counts as one.
  EXPECT_TRUE(Physics::staticBounds().empty());
  maze->transform().setPosition({0, 0, 1});
  host.step();
  EXPECT_NEAR(hitDistance(), 5.5f, 1e-3f);
}

}  // namespace
}  // namespace orb::test
