#include <gtest/gtest.h>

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
  expectNear(child->transform().localPosition(), {-4, 2, -2});
  child->transform().setParent(nullptr, false);
  expectNear(child->transform().position(), {-4, 2, -2});
}

TEST(TransformTest, ACycleIsRefusedAndChildrenAreFoundByName) {
  TestHost host;
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B", Activation::Active, &a->transform());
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
  EXPECT_TRUE(thing->activeSelf());
  EXPECT_FALSE(thing->activeInHierarchy());
}

}  // namespace
}  // namespace orb::test
