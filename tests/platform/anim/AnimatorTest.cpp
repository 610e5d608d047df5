/*
 * Exercises Animator playback and parameters on a component attached to a GameObject. The fixture
 * registers three states and runs a start frame of zero length, so a test begins in the first
 * state at normalized time 0. Tests then mix Animator calls with host.step(frames, seconds), which
 * lets time pass, and read the result back through currentState(). Normalized time is played
 * seconds divided by the state's length, so the expected numbers follow from frame count, speed,
 * time scale and length.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// Frames of 0.1 s keep the expected times readable.
constexpr double kTick = 0.1;

class AnimatorTest : public ::testing::Test {
 protected:
  // Registration order matters here: Idle1 comes first and is therefore the state that plays
  // without any call to play().
  AnimatorTest() {
    object = GameObject::create("Heroine");
    animator = object->addComponent<Animator>();
    animator->addState("Idle1", 2.0, true);
    animator->addState("Correr", 1.0, true);
    animator->addState("Win", 0.5, false);
    host.step(1, 0);  // the start frame; plays nothing
  }

  double normalized() const { return animator->currentState().normalizedTime; }

  TestHost host;
  GameObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheFirstStateRegisteredIsPlayingFromItsStart) {
  const AnimatorStateInfo state = animator->currentState();
  EXPECT_TRUE(state.isName("Idle1"));
  EXPECT_FALSE(state.isName("Correr"));
  EXPECT_DOUBLE_EQ(state.length, 2.0);
  EXPECT_TRUE(state.loop);
  EXPECT_DOUBLE_EQ(state.normalizedTime, 0);
}

TEST_F(AnimatorTest, AnAnimatorWithoutStatesReportsAnEmptyState) {
  auto* bare = GameObject::create("Card")->addComponent<Animator>();
  host.step(3, kTick);
  EXPECT_TRUE(bare->currentState().isName(""));
  EXPECT_DOUBLE_EQ(bare->currentState().length, 0);
}

TEST_F(AnimatorTest, AdvancesByTheScaledFrameTimeTimesItsSpeed) {
  host.step(5, kTick);
  // Five frames of 0.1 s at speed 1 play 0.5 s of the 2 s state: 0.25.
  EXPECT_NEAR(normalized(), 0.25, 1e-9);
  animator->setSpeed(2);
  host.step(5, kTick);
  // The next 0.5 s counts double, so 1 s more of 2 s is added to 0.25. The new speed applies from
  // here on and does not rescale time already played.
  EXPECT_NEAR(normalized(), 0.75, 1e-9);
  Time::setTimeScale(0.5);
  host.step(2, kTick);  // 2 x 0.05 s x speed 2
  // The 0.2 s played since the last check is 0.1 of the length.
  EXPECT_NEAR(normalized(), 0.85, 1e-9);
}

TEST_F(AnimatorTest, SpeedZeroAndTimeScaleZeroBothFreezeIt) {
  host.step(2, kTick);
  animator->setSpeed(0);
  host.step(10, kTick);
  EXPECT_NEAR(normalized(), 0.1, 1e-9);
  animator->setSpeed(1);
  Time::setTimeScale(0);
  host.step(10, kTick);
  EXPECT_NEAR(normalized(), 0.1, 1e-9);
}

TEST_F(AnimatorTest, NegativeAndNotANumberSpeedsAreTreatedAsZero) {
  for (float speed : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    animator->setSpeed(speed);
    // NaN compares unequal to everything, itself included, so this fails if the NaN were stored as
    // given.
    EXPECT_EQ(animator->speed(), 0);
  }
}

TEST_F(AnimatorTest, ALoopingStateCountsItsCyclesAndANonLoopingOneKeepsItsTime) {
  host.step(50, kTick);  // 5 s of a 2 s loop
  // The value is not wrapped at 1: the whole part counts finished cycles and the fraction is the
  // place in the current one.
  EXPECT_NEAR(normalized(), 2.5, 1e-9);
  animator->play("Win");
  host.step(10, kTick);  // 1 s of a 0.5 s clip
  EXPECT_TRUE(animator->currentState().isName("Win"));
  // Time keeps counting past the end of a non-looping state too, so 1 s over 0.5 s reads 2.0
  // instead of stopping at 1.
  EXPECT_NEAR(normalized(), 2.0, 1e-9);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceFromTheStartButLeavesThePlayingStateAlone) {
  host.step(4, kTick);
  animator->play("Correr");
  EXPECT_TRUE(animator->currentState().isName("Correr"));
  EXPECT_DOUBLE_EQ(normalized(), 0);
  host.step(3, kTick);
  animator->play("Correr");  // requested again every frame by a game component
  // Three frames since the switch give 0.3 of the 1 s state; a restart by the repeated request
  // would read 0.
  EXPECT_NEAR(normalized(), 0.3, 1e-9);
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeJumpsEvenWithinThePlayingState) {
  host.step(4, kTick);
  // Without a time argument this call would be ignored, because Idle1 is already playing; an
  // explicit time overrides that rule.
  animator->play("Idle1", 0.5);
  EXPECT_TRUE(animator->currentState().isName("Idle1"));
  EXPECT_DOUBLE_EQ(normalized(), 0.5);
  animator->play("Win", 1.0);
  EXPECT_DOUBLE_EQ(normalized(), 1.0);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateIsLoggedAndChangesNothing) {
  host.step(2, kTick);
  animator->play("Bailar");
  animator->play("Bailar", 0.5);
  EXPECT_TRUE(animator->currentState().isName("Idle1"));
  EXPECT_NEAR(normalized(), 0.1, 1e-9);
  // Both forms of play() report the unknown name, hence two entries for two calls.
  EXPECT_EQ(Log::count("no state 'Bailar'"), 2u);
}

TEST_F(AnimatorTest, SetDefaultStateEntersItAndEnablingReturnsToIt) {
  animator->setDefaultState("Correr");
  EXPECT_TRUE(animator->currentState().isName("Correr"));
  // Moves away from the default first, so that finding Correr after the object is reactivated
  // proves a return and not just a state left alone.
  animator->play("Win");
  object->setActive(false);
  object->setActive(true);
  EXPECT_TRUE(animator->currentState().isName("Correr"));
  EXPECT_DOUBLE_EQ(normalized(), 0);
}

TEST_F(AnimatorTest, ReEnablingClearsTriggersButKeepsParameters) {
  animator->setTrigger("show");
  animator->setFloat("Forward", 0.5f);
  // Disables the component alone, where the default-state test deactivates the whole object.
  animator->setEnabled(false);
  animator->setEnabled(true);
  EXPECT_FALSE(animator->isTriggerSet("show"));
  EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0.5f);
}

TEST_F(AnimatorTest, ReRegisteringAStateChangesItsLengthAndLoop) {
  animator->addState("Idle1", 4.0, false);
  host.step(10, kTick);
  EXPECT_DOUBLE_EQ(animator->currentState().length, 4.0);
  EXPECT_FALSE(animator->currentState().loop);
  // One second of the new 4 s length is 0.25; the old length of 2 s would give 0.5. Registering
  // the name again thus affects the state already playing.
  EXPECT_NEAR(normalized(), 0.25, 1e-9);
}

TEST_F(AnimatorTest, AZeroLengthStateReadsAsEnded) {
  animator->addState("Golpe", 0, false);
  animator->play("Golpe");
  // Dividing by a zero length has no usable result, so the state reads as finished at once, before
  // any frame has run.
  EXPECT_DOUBLE_EQ(normalized(), 1);
}

TEST_F(AnimatorTest, ParametersOfEachKindAreKeptByNameAndReadZeroWhenUnset) {
  EXPECT_EQ(animator->getFloat("Forward"), 0);
  EXPECT_FALSE(animator->getBool("Crouch"));
  EXPECT_EQ(animator->getInteger("Lives"), 0);
  animator->setFloat("Forward", 0.75f);
  animator->setFloat("Turn", -0.25f);
  animator->setBool("Crouch", true);
  animator->setInteger("Lives", 3);
  animator->setFloat("Forward", 0.5f);
  EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0.5f);
  EXPECT_FLOAT_EQ(animator->getFloat("Turn"), -0.25f);
  EXPECT_TRUE(animator->getBool("Crouch"));
  EXPECT_EQ(animator->getInteger("Lives"), 3);
  EXPECT_FALSE(animator->getBool("Forward"));  // kinds do not share names
  EXPECT_EQ(animator->getInteger("Crouch"), 0);
}

}  // namespace
}  // namespace orb::test
