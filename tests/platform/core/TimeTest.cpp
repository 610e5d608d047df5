/*
 * Checks the clock under stepped frames: scaled against unscaled time, the fixed physics step, and
 * a fresh start with each host. Time is shared static state driven by the host, so every test
 * creates its host before touching it.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

class Clock : public Behaviour {
 public:
  double summed = 0;
  int fixedSteps = 0;
  double fixedDelta = 0;

 protected:
  void update() override { summed += Time::deltaTime(); }
  // Reads deltaTime, not fixedDeltaTime, to show that deltaTime gives the fixed step inside a
  // physics hook.
  void fixedUpdate() override {
    ++fixedSteps;
    fixedDelta = Time::deltaTime();
  }
};

TEST(TimeTest, ScaledAndUnscaledTimeFollowTheTimeScale) {
  TestHost host;
  auto* clock = GameObject::create("C")->addComponent<Clock>();
  host.step(1, 0.1);  // start frame: update runs too
  Time::setTimeScale(0.5);
  host.step(2, 0.1);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.3);
  // One frame of 0.1 s at full scale and two at half scale: 0.1 + 0.05 + 0.05 = 0.2.
  EXPECT_NEAR(Time::time(), 0.2, 1e-12);
  EXPECT_NEAR(clock->summed, 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.05);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST(TimeTest, PhysicsStepsAreFixedAndSeeTheFixedDelta) {
  TestHost host;
  auto* clock = GameObject::create("C")->addComponent<Clock>();
  host.step();
  clock->fixedSteps = 0;
  host.run(1.0, 1.0 / 60.0);
  // One second divided by 0.02 s gives 50 steps, though the frames come at 60 a second.
  EXPECT_EQ(clock->fixedSteps, 50);
  EXPECT_DOUBLE_EQ(clock->fixedDelta, 0.02);
  EXPECT_DOUBLE_EQ(Time::fixedDeltaTime(), 0.02);
}

TEST(TimeTest, TimeScaleZeroStopsScaledTimeAndPhysicsButNotWallClock) {
  TestHost host;
  auto* clock = GameObject::create("C")->addComponent<Clock>();
  host.step();
  Time::setTimeScale(0);
  const int stepsBefore = clock->fixedSteps;
  const double before = Time::time();
  host.step(30, 0.02);
  EXPECT_EQ(clock->fixedSteps, stepsBefore);
  EXPECT_DOUBLE_EQ(Time::time(), before);
  // The first default frame adds 0.02 s and the thirty paused ones 0.6 s.
  EXPECT_NEAR(Time::unscaledTime(), 0.62, 1e-9);
  Time::setTimeScale(-3);
  // A negative scale is clamped to zero, so time can't run backwards.
  EXPECT_DOUBLE_EQ(Time::timeScale(), 0);
}

TEST(TimeTest, ANewHostStartsAFreshClock) {
  {
    TestHost first;
    Time::setTimeScale(0.25);
    first.step(5);
  }
  // The first host has been destroyed by now, so its scale and frames must not leak into this one.
  TestHost second;
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_DOUBLE_EQ(Time::time(), 0);
}

}  // namespace
}  // namespace orb::test
