/*
 * Checks the world-space boxes that colliders report and how a collider behaves when its size
 * changes during play. The bounds tests build small scenes and read the boxes without stepping
 * physics. The passage tests step the host frame by frame, pushing a capsule at a gap it can enter
 * only after shrinking, while a ContactRecorder counts its collisions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// The label is printed on failure, because one test makes several of these comparisons.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(ColliderBoundsTest, FollowTheObjectsPoseScaleAndCenter) {
  TestHost host;
  GameObject* parent = GameObject::create("Labyrinth1");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* wall = GameObject::create("Wall", Activation::Active, &parent->transform());
  wall->transform().setLocalPosition({1, 0, 0});
  wall->transform().setLocalRotation(Quat::angleAxis(90, Vec3::up()));
  auto* box = wall->addComponent<BoxCollider>();
  box->setSize({2, 1, 0.2f});
  box->setCenter({0, 0.5f, 0});

  const Collider::Bounds b = box->bounds();
  // In x, 10 + 2 x 1 = 12; in y, the center's 0.5 is doubled to 1.
  expectNear(b.center, {12, 1, 0}, "center: parent + 2 x local, center scaled");
  // Half of the size is (1, 0.5, 0.1), doubled by the parent to (2, 1, 0.2); the quarter turn
  // about the y axis then gives (0.2, 1, 2).
  expectNear(b.extents, {0.2f, 1, 2}, "extents: the turn swaps x and z");

  auto* sphere = GameObject::create("Ball")->addComponent<SphereCollider>();
  sphere->transform().setLocalScale({1, 3, 2});
  expectNear(sphere->bounds().extents, {1.5f, 1.5f, 1.5f}, "a sphere takes the largest scale");

  auto* capsule = GameObject::create("Queen")->addComponent<CapsuleCollider>();
  capsule->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  expectNear(capsule->bounds().extents, {0.25f, 0.5f, 0.25f}, "a capsule scales as a whole");
  // A quarter turn about z lays the long axis along x, so the 0.5 moves from y to x.
  capsule->transform().setRotation(Quat::angleAxis(90, Vec3::forward()));
  expectNear(capsule->bounds().extents, {0.5f, 0.25f, 0.25f}, "a capsule lying on its side");
}

// Only the wall qualifies. The others drop out in turn as a trigger, an inactive object, a
// disabled collider, a collider with a kinematic body, the heroine's own capsule, and a collider
// without a body whose parent has one.
TEST(ColliderBoundsTest, StaticBoundsHoldOnlySolidCollidersWithoutBodiesOnActiveObjects) {
  TestHost host;
  staticBox("Wall", {1, 0, 0}, {1, 1, 1});
  triggerBox("Coin", {2, 0, 0}, {1, 1, 1});
  staticBox("Hidden", {3, 0, 0}, {1, 1, 1})->gameObject().setActive(false);
  staticBox("Off", {4, 0, 0}, {1, 1, 1})->setEnabled(false);
  staticBox("Card", {5, 0, 0}, {1, 1, 1})
      ->gameObject()
      .addComponent<Rigidbody>()
      ->setKinematic(true);
  heroineCapsule("Heroine", {6, 0, 0});
  staticBox("Hand", {6, 1, 0}, {1, 1, 1})
      ->transform()
      .setParent(&GameObject::find("Heroine")->transform());  // moves with her body

  // Read before any physics step: a maze made this frame can be navigated at once.
  const std::vector<Collider::Bounds> bounds = Physics::staticBounds();
  ASSERT_EQ(bounds.size(), 1u);
  expectNear(bounds[0].center, {1, 0, 0}, "the wall");
}

// A wall across z = 0 with a gap 0.6 m wide at x = 0, and the heroine walking at it from z = -2.
class NarrowPassageTest : public ::testing::Test {
 protected:
  // Each wall is 5 wide and centred 2.8 from the middle, so its inner edge lies at 2.8 - 2.5 = 0.3
  // and the gap is 0.6. The walls are 0.2 thick, which puts their near face at z = -0.1. The step
  // at the end lets physics run once before a test starts walking.
  NarrowPassageTest() {
    floorBox();
    staticBox("WallLeft", {-2.8f, 1.5f, 0}, {5, 3, 0.2f});
    staticBox("WallRight", {2.8f, 1.5f, 0}, {5, 3, 0.2f});
    heroine = heroineCapsule("Heroine", {0, 0, -2});
    heroine->transform().setLocalScale({1.4f, 1.4f, 1.4f});
    log = heroine->gameObject().addComponent<ContactRecorder>();
    host.step();
  }

  // Walks forward at 2 m/s for `seconds`, easing the scale towards `target` as the potions do.
  void walk(double seconds, float target) {
    for (double t = 0; t < seconds; t += TestHost::kFrame) {
      const Vec3 v = heroine->velocity();
      // The vertical speed is kept so that gravity still acts; the sideways speed is reset each
      // frame.
      heroine->setVelocity({0, v.y, 2});
      Transform& tr = heroine->transform();
      // Closes 4% of the remaining difference per frame: from 1.4 towards 0.5 the first frame
      // gives 1.364. When the target equals the current scale nothing changes.
      tr.setLocalScale(Vec3::lerp(tr.localScale(), Vec3::one() * target, 2 * 0.02f));
      host.step();
    }
  }

  TestHost host;
  Rigidbody* heroine = nullptr;
  ContactRecorder* log = nullptr;
};

TEST_F(NarrowPassageTest, AShrinkingCapsulePassesAGapItDidNotPassAtFullSize) {
  walk(2, 1.4f);
  const float blocked = heroine->transform().position().z;
  // Radius 0.42 does not fit 0.6 m: the capsule rests on the walls' corners at x = +-0.3.
  EXPECT_NEAR(blocked, -0.1f - std::sqrt(0.42f * 0.42f - 0.3f * 0.3f), 0.02f);

  walk(4, 0.5f);
  EXPECT_GT(heroine->transform().position().z, 1.0f) << "radius 0.15 passes";
  // If resizing replaced the shape, the contact with the floor would begin anew and the count
  // would exceed 1.
  EXPECT_EQ(log->collisionsWith("Floor"), 1) << "a shape resized in place keeps its contacts";
  EXPECT_NEAR(heroine->transform().position().x, 0, 0.05f);
  EXPECT_NEAR(heroine->transform().position().y, 0, 0.05f) << "the feet stay on the floor";
}

// Changes the collider's own radius while the scale stays at 1.4: 0.1 x 1.4 = 0.14, narrow enough
// for the gap. The first walk makes sure she is stuck beforehand.
TEST_F(NarrowPassageTest, AResizedColliderTakesItsNewSizeAtTheNextStep) {
  walk(2, 1.4f);
  heroine->getComponent<CapsuleCollider>()->setRadius(0.1f);
  walk(1, 1.4f);
  EXPECT_GT(heroine->transform().position().z, 0.5f) << "radius 0.14 passes";
}

}  // namespace
}  // namespace orb::test
