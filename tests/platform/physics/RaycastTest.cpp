/*
 * Checks what Physics::raycast hits, at what distance, and what it passes by. The scenes are boxes
 * on an axis, so expected distances are simple sums of centres and half sizes. Rays see the world
 * as the last step left it, so the tests step after placing or moving something and before
 * casting.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Service.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// Along +z from the origin: a trigger at 2, a wall at 5 and another at 10 (1 m cubes).
class RaycastTest : public ::testing::Test {
 protected:
  RaycastTest() {
    triggerBox("Marker", {0, 0, 2}, {1, 1, 1});
    near = staticBox("Near", {0, 0, 5}, {1, 1, 1});
    far = staticBox("Far", {0, 0, 10}, {1, 1, 1});
    // Without this step the boxes would not be in the world and the rays would find nothing.
    host.step();
  }

  TestHost host;
  BoxCollider* near = nullptr;
  BoxCollider* far = nullptr;
};

TEST_F(RaycastTest, TheClosestSolidHitIsReportedAndTriggersAreIgnored) {
  RaycastHit hit;
  // The direction has length 3 on purpose: the distance must still come out in metres, 5 - 0.5 =
  // 4.5, and not in multiples of the direction. The trigger's face at 1.5 is nearer but does not
  // count.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 3}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject(), &near->gameObject());
}

TEST_F(RaycastTest, RaysMissWhatIsBehindOrBeyondTheirLength) {
  struct Case {
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
  };
  const float unbounded = std::numeric_limits<float>::infinity();
  // In order: pointing away from the cubes, stopping 0.1 m short of the face at 4.5, passing above
  // the cubes whose tops are at y = 0.5, no direction at all, and no length.
  for (Case c : {Case{{0, 0, 0}, {0, 0, -1}, unbounded}, Case{{0, 0, 0}, {0, 0, 1}, 4.4f},
                 Case{{0, 2, 0}, {0, 0, 1}, unbounded}, Case{{0, 0, 0}, {0, 0, 0}, unbounded},
                 Case{{0, 0, 0}, {0, 0, 1}, 0}}) {
    // A fresh hit for each case, so the null collider below shows that a miss fills in nothing.
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(c.origin, c.direction, hit, c.maxDistance))
        << c.origin.y << " " << c.direction.z << " " << c.maxDistance;
    EXPECT_EQ(hit.collider, nullptr);
  }
}

TEST_F(RaycastTest, AnUnboundedRayReachesTheFarEdgeOfTheWorld) {
  far->transform().setPosition({0, 0, 900});
  // Takes the nearer wall out of the way; the far one now has its face at 900 - 0.5 = 899.5.
  near->gameObject().setActive(false);
  host.step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 899.5f, 1e-2f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderSkipsThatCollider) {
  RaycastHit hit;
  // Starts at the centre of the near wall. The far wall's face is at 9.5, so the distance is 9.5 -
  // 5 = 4.5.
  ASSERT_TRUE(Physics::raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, far);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, ARayFromTheFeetOfACapsuleSkipsItsOwnCapsule) {
  GameObject* queen = GameObject::create("Queen");
  // Lowers the object so that its capsule spans y = -0.5 to 1.3. The ray starts at its lowest
  // point, on the surface and not inside, and still must not report it.
  queen->transform().setPosition({0, -0.5f, 0});
  auto* capsule = queen->addComponent<CapsuleCollider>();
  capsule->setRadius(0.4f);
  capsule->setHeight(1.8f);
  capsule->setCenter({0, 0.9f, 0});
  queen->addComponent<Rigidbody>()->setKinematic(true);
  host.step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(queen->transform().position(), queen->transform().forward(), hit));
  EXPECT_EQ(hit.collider, near);
}

TEST_F(RaycastTest, ADynamicBodyIsHitWhereTheLastStepLeftIt) {
  GameObject* go = GameObject::create("Ball");
  go->transform().setPosition({0, 0, 3});
  go->addComponent<SphereCollider>();
  go->addComponent<Rigidbody>()->setVelocity({0, 0, -10});
  go->getComponent<Rigidbody>()->setUseGravity(false);
  // Five steps carry the ball about 1 m, from z = 3 to z = 2, where it overlaps the marker without
  // being stopped.
  host.step(5);  // 0.2 m a step
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), go);
  // The ray comes from behind the origin and meets the ball's near side, one radius of 0.5 before
  // its centre. The expected place is taken from the transform, so the two must agree.
  EXPECT_NEAR(hit.point.z, go->transform().position().z - 0.5f, 1e-3f);
}

// Long rays are cast a stretch at a time; none of that may show in what they hit.
TEST(RaycastStretchTest, TheClosestHitIsFoundWhereverItLiesAlongTheRay) {
  TestHost host;
  BoxCollider* box = staticBox("Box", {0, 0, 0}, {0.5f, 2, 2});
  staticBox("Edge", {0, 0, 100}, {0.2f, 0.2f, 0.2f});  // the world reaches far beyond the box
  // Moves the near face from 0.25 m to almost 32 m in 5 cm steps, so that it falls before, after
  // and close to the places where one stretch ends and the next begins.
  for (float face = 0.25f; face < 32; face += 0.05f) {
    // The box is 0.5 deep along x, so its centre lies 0.25 behind the face.
    box->transform().setPosition({face + 0.25f, 0, 0});
    host.step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit)) << face;
    EXPECT_EQ(hit.collider, box) << face;
    EXPECT_NEAR(hit.distance, face, 1e-3f) << face;
    EXPECT_NEAR(hit.point.x, face, 1e-3f) << face;
    // Ending the ray 1 cm before the face must miss and 1 cm behind it must hit, so the length
    // limit is exact wherever the face lies.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit, face - 0.01f)) << face;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit, face + 0.01f)) << face;
    EXPECT_NEAR(hit.distance, face, 1e-3f) << face;
  }
}

TEST(RaycastStretchTest, ARayStartingInsideALongColliderHitsWhatLiesBeyondIt) {
  TestHost host;
  staticBox("Long", {1, 0, 0}, {8, 2, 2});  // -3 .. 5, holding the start of several stretches
  BoxCollider* beyond = staticBox("Beyond", {9, 0, 0}, {1, 2, 2});
  host.step();
  RaycastHit hit;
  // The ray leaves the long box at x = 5 and meets the next at 9 - 0.5 = 8.5. The long box must be
  // skipped for the whole ray, not just for the stretch it starts in.
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, beyond);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST(RaycastWithoutWorldTest, NoInstalledWorldHitsNothing) {
  TestHost host;
  staticBox("Wall", {0, 0, 5}, {1, 1, 1});
  host.step();
  // With the service gone the call must answer false even though the wall is still in the host's
  // world.
  Service<PhysicsWorld>::uninstall(&host.physics());
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // Puts the world back before the host is destroyed at the end of the test.
  Service<PhysicsWorld>::install(&host.physics());
}

}  // namespace
}  // namespace orb::test
