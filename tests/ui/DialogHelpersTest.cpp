/*
 * Checks three small helpers around the dialogs: a delayed task tied to a behaviour, a text setter
 * that tolerates objects without a text, and a component that supplies a missing event system. The
 * timer tests step frames of 1/32 second, which add up exactly in binary, so they can name the
 * very frame on which a task runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "tests/ui/DialogFixture.h"
#include "ui/CExtension.h"
#include "ui/EventSystemChecker.h"
#include "ui/TimerDialog.h"

namespace orb::test {
namespace {

class Owner : public Behaviour {};

class TimerDialogTest : public ::testing::Test {
 protected:
  void schedule(double delay) {
    TimerDialog::Schedule(*owner, delay, [this] { ran.push_back(Time::time()); });
  }
  void frames(int n) { host.step(n, kDialogFrame); }

  TestHost host;
  // Declared after the host because members are built in order and the object needs the host's
  // world.
  Owner* owner = GameObject::create("Owner")->addComponent<Owner>();
  // Holds the clock time of each run, so a test can check both when and how often the task ran.
  std::vector<double> ran;
};

TEST_F(TimerDialogTest, TheTaskRunsOnceWhenItsDelayHasPassed) {
  schedule(0.5);
  // 15 frames make 0.46875 s, short of the delay; the 16th reaches exactly 0.5.
  frames(15);
  EXPECT_TRUE(ran.empty());
  frames(1);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_DOUBLE_EQ(ran[0], 0.5);
  frames(32);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimerDialogTest, TheDelayCountsScaledTimeSoAStoppedClockHoldsTheTask) {
  schedule(0.25);
  Time::setTimeScale(0);
  // 64 frames at scale 0 add no scaled time, so the full 0.25 s, or 8 frames, is still to come.
  frames(64);
  EXPECT_TRUE(ran.empty());
  Time::setTimeScale(1);
  frames(8);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimerDialogTest, TheTaskIsDroppedWithItsBehaviour) {
  schedule(0.25);
  owner->gameObject().setActive(false);
  // 16 frames are twice the delay, both while inactive and after reactivation: the task is
  // dropped, not paused.
  frames(16);
  owner->gameObject().setActive(true);
  frames(16);
  EXPECT_TRUE(ran.empty());

  schedule(0.25);
  destroy(&owner->gameObject());
  frames(16);
  EXPECT_TRUE(ran.empty());
}

TEST(CExtensionTest, SetTextWritesOnlyIntoAnObjectThatCarriesAText) {
  TestHost host;
  GameObject* labelled = GameObject::create("Label");
  auto* text = labelled->addComponent<Text>();
  GameObject* bare = GameObject::create("Bare");

  CExtension::SetText(labelled, "Hola");
  CExtension::SetText(bare, "ignored");
  CExtension::SetText(nullptr, "ignored");
  EXPECT_EQ(text->text(), "Hola");
  EXPECT_EQ(bare->getComponent<Text>(), nullptr);
}

TEST(EventSystemCheckerTest, AddsOneEventSystemToASceneWithoutOne) {
  TestHost host;
  ASSERT_EQ(EventSystem::current(), nullptr);

  GameObject::create("Window")->addComponent<EventSystemChecker>();
  // The second checker must find the event system the first one added.
  GameObject::create("OtherWindow")->addComponent<EventSystemChecker>();

  GameObject* made = GameObject::find(EventSystemChecker::kObjectName);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(EventSystem::current(), made->getComponent<EventSystem>());
  // Counts the roots because find returns a single object and would hide a duplicate.
  int count = 0;
  for (GameObject* root : host.world().roots()) {
    count += root->name() == EventSystemChecker::kObjectName ? 1 : 0;
  }
  EXPECT_EQ(count, 1);
}

TEST(EventSystemCheckerTest, LeavesASceneThatHasOneAlone) {
  TestHost host;
  auto* own = GameObject::create("SceneEvents")->addComponent<EventSystem>();

  GameObject::create("Window")->addComponent<EventSystemChecker>();
  EXPECT_EQ(GameObject::find(EventSystemChecker::kObjectName), nullptr);
  EXPECT_EQ(EventSystem::current(), own);
}

}  // namespace
}  // namespace orb::test
