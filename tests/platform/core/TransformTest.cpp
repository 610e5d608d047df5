/*
 * Checks the transform hierarchy: how local values combine into world values, what reparenting
 * keeps or changes, and how changes spread to descendants and watchers. World values are kept
 * after a read, so several tests read first, then change something further up, then read again to
 * catch a stale value. Each test builds its objects under a host of its own, and comparisons allow
 * for float rounding.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, ChildPositionComposesParentTranslationRotationAndScale) {
  TestHost host;
  GameObject* parent = GameObject::create("P");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  parent->transform().setLocalScale({2, 2, 2});
  GameObject* child = GameObject::create("C", Activation::Active, &parent->transform());
  child->transform().setLocalPosition({0, 0, 1});
  // +z turned 90 degrees about y points along +x, doubled by the scale.
  expectNear(child->transform().position(), {12, 0, 0});
  expectNear(child->transform().forward(), {1, 0, 0});
  expectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAsked) {
  TestHost host;
  GameObject* parent = GameObject::create("P");
  parent->transform().setPosition({5, 0, 5});
  GameObject* child = GameObject::create("C");
  child->transform().setPosition({1, 2, 3});
  child->transform().setParent(&parent->transform());
  expectNear(child->transform().position(), {1, 2, 3});
  // The world position stays, so the local one becomes the difference: (1, 2, 3) - (5, 0, 5) =
  // (-4, 2, -2).
  expectNear(child->transform().localPosition(), {-4, 2, -2});
  // With false the local values are kept instead, so without a parent they become the world
  // position.
  child->transform().setParent(nullptr, false);
  expectNear(child->transform().position(), {-4, 2, -2});
}

TEST(TransformTest, ACycleIsRefusedAndChildrenAreFoundByName) {
  TestHost host;
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B", Activation::Active, &a->transform());
  // B is already below A, so this would close a loop; the call is ignored and A stays a root.
  a->transform().setParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().find("B"), &b->transform());
  EXPECT_EQ(a->transform().find("Z"), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  TestHost host;
  GameObject* hidden = GameObject::create("Hidden", Activation::Inactive);
  GameObject* thing = GameObject::create("Thing");
  thing->transform().setParent(&hidden->transform());
  // The object's own flag is untouched, so only its place under an inactive parent makes it
  // inactive.
  EXPECT_TRUE(thing->activeSelf());
  EXPECT_FALSE(thing->activeInHierarchy());
}

// World values are kept between changes; every change below a read must show in the next read.
TEST(TransformTest, WorldValuesReadBeforeAChangeUpTheHierarchyFollowIt) {
  // The lambdas capture nothing, so they convert to plain function pointers, and each changes only
  // the transforms it is handed.
  struct Case {
    const char* change;
    void (*apply)(Transform& root, Transform& middle);
    Vec3 position;  // of the leaf, at local (0, 0, 1) under middle at local (1, 0, 0)
    float yaw;
  };
  // The leaf starts at (1, 0, 1) in the world. A 90 degree turn about y takes +x to -z and +z to
  // +x, which gives (1, 0, -1). Doubling the root's scale gives (2, 0, 2), because middle's offset
  // is scaled as well as the leaf's.
  const Case cases[] = {
      {"root moved",
       [](Transform& r, Transform&) {
         r.setPosition({0, 5, 0});
       },
       {1, 5, 1},
       0},
      {"root turned",
       [](Transform& r, Transform&) { r.setRotation(Quat::angleAxis(90, Vec3::up())); },
       {1, 0, -1},
       90},
      {"root scaled",
       [](Transform& r, Transform&) {
         r.setLocalScale({2, 2, 2});
       },
       {2, 0, 2},
       0},
      {"middle moved",
       [](Transform&, Transform& m) {
         m.setLocalPosition({3, 0, 0});
       },
       {3, 0, 1},
       0},
      {"middle detached",
       [](Transform&, Transform& m) { m.setParent(nullptr, false); },
       {1, 0, 1},
       0},
  };
  for (const Case& c : cases) {
    TestHost host;
    GameObject* root = GameObject::create("Root");
    root->transform().setPosition({0, 0, 0});
    GameObject* middle = GameObject::create("Middle", Activation::Active, &root->transform());
    middle->transform().setLocalPosition({1, 0, 0});
    GameObject* leaf = GameObject::create("Leaf", Activation::Active, &middle->transform());
    leaf->transform().setLocalPosition({0, 0, 1});
    root->transform().setPosition({0, 0, 0});
    // This read is essential: it makes the leaf store its world values, so that the change below
    // has something to invalidate.
    expectNear(leaf->transform().position(), {1, 0, 1});
    c.apply(root->transform(), middle->transform());
    // Moving the old root must no longer reach the leaf, which would otherwise shift by (9, 9, 9).
    if (std::string_view(c.change) == "middle detached") {
      root->transform().setPosition({9, 9, 9});  // no longer its parent
    }
    SCOPED_TRACE(c.change);
    expectNear(leaf->transform().position(), c.position);
    EXPECT_NEAR(leaf->transform().rotation().yawDegrees(), c.yaw, 1e-3f);
    // The leaf's own world position maps back to its origin, which shows that the inverse mapping
    // follows the change too.
    expectNear(leaf->transform().inverseTransformPoint(c.position), {0, 0, 0});
  }
}

// Counts what it is told and reads the pose each time, as a watcher must.
class PoseWatcher : public TransformWatcher {
 public:
  // Registers for the watcher's whole life. The transform must outlive the watcher, because the
  // destructor uses it to unregister.
  explicit PoseWatcher(Transform& t) : watched_(t) { t.watch(*this); }
  ~PoseWatcher() { watched_.unwatch(*this); }
  // Not copyable: a copy would never have been registered, yet its destructor would unregister it.
  PoseWatcher(const PoseWatcher&) = delete;
  PoseWatcher& operator=(const PoseWatcher&) = delete;

  void worldPoseChanged() override { ++told; }
  // The value is dropped on purpose; reading is what makes the next change get reported again.
  void read() { watched_.position(); }

  int told = 0;

 private:
  Transform& watched_;
};

TEST(TransformTest, AWatcherIsToldOfEachChangeAfterItsLastRead) {
  TestHost host;
  GameObject* root = GameObject::create("Root");
  GameObject* child = GameObject::create("Child", Activation::Active, &root->transform());
  // Declared after the host, so it is destroyed first, while the child's transform still exists.
  PoseWatcher watcher(child->transform());
  EXPECT_EQ(watcher.told, 0);

  child->transform().setLocalPosition({1, 0, 0});
  EXPECT_EQ(watcher.told, 1);
  child->transform().setLocalPosition({2, 0, 0});
  EXPECT_EQ(watcher.told, 1) << "not read since: it has yet to look";
  watcher.read();
  root->transform().setRotation(Quat::angleAxis(45, Vec3::up()));
  EXPECT_EQ(watcher.told, 2) << "a parent's change is the child's";
  watcher.read();
  GameObject* other = GameObject::create("Other");
  // The world pose is kept here, yet the watcher is told all the same: a change of parent counts
  // as a change.
  child->transform().setParent(&other->transform());
  EXPECT_EQ(watcher.told, 3) << "a new parent";
  // This is also a read, so a message caused by the old parent's move below would be counted and
  // not swallowed.
  const Vec3 kept = child->transform().position();
  root->transform().setPosition({5, 0, 0});
  EXPECT_EQ(watcher.told, 3) << "the old parent is no longer its business";
  expectNear(child->transform().position(), kept);
}

}  // namespace
}  // namespace orb::test
