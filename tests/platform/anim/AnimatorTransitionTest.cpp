/*
 * Checks how an Animator moves between states by itself: on triggers, at a state's end, on float
 * and bool parameters, and from any state. One fixture builds a closed cycle of dialog states, the
 * other a parameter-driven set with an any-state transition. Tests set a parameter or trigger,
 * step the host and then read the current state, because conditions are evaluated during a frame
 * and not when the parameter is set. A frame takes at most one transition, which is why several
 * checks need an extra step.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using Condition = AnimatorCondition;

constexpr double kTick = 0.1;

// A dialog window's player: resting, opening, open, closing.
class DialogAnimatorTest : public ::testing::Test {
 protected:
  // The transitions form one loop, Idle, Showing, Showed, Hiding and back. The two 0.3 s states
  // leave on their own when they end, while the two looping ones wait for a trigger.
  DialogAnimatorTest() {
    animator = GameObject::create("Dialog")->addComponent<Animator>();
    animator->addState("Idle", 1.0, true);
    animator->addState("Showing", 0.3, false);
    animator->addState("Showed", 1.0, true);
    animator->addState("Hiding", 0.3, false);
    animator->addTransition("Idle", "Showing", Condition::trigger("show"));
    animator->addTransition("Showing", "Showed", Condition::onEnd());
    animator->addTransition("Showed", "Hiding", Condition::trigger("hide"));
    animator->addTransition("Hiding", "Idle", Condition::onEnd());
    host.step(1, 0);
  }

  std::string state() const { return animator->currentState().name; }

  TestHost host;
  Animator* animator = nullptr;
};

TEST_F(DialogAnimatorTest, ATriggerIsTakenInTheNextUpdateAndConsumed) {
  animator->setTrigger("show");
  EXPECT_EQ(state(), "Idle");
  host.step(1, kTick);
  EXPECT_EQ(state(), "Showing");
  // The frame that takes the trigger adds none of its own 0.1 s to the new state.
  EXPECT_DOUBLE_EQ(animator->currentState().normalizedTime, 0);
  EXPECT_FALSE(animator->isTriggerSet("show"));
}

TEST_F(DialogAnimatorTest, ANonLoopingStateLeavesOnItsEndCarryingTheExtraTime) {
  animator->setTrigger("show");
  host.step(1, kTick);
  host.step(2, kTick);
  EXPECT_EQ(state(), "Showing");
  // Two frames of 0.1 s leave Showing unfinished at 0.2 s. This longer one overshoots its end by
  // 0.05 s, which is passed on to Showed; as that state is 1 s long, its normalized time is 0.05
  // as well.
  host.step(1, 0.15);  // 0.35 s played of 0.3 s
  EXPECT_EQ(state(), "Showed");
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.05, 1e-9);
}

TEST_F(DialogAnimatorTest, ATriggerThatNoTransitionTakesWaitsUntilOneDoes) {
  // play() enters the state directly, without a transition. From Showed only "hide" leads out, so
  // "show" has nothing to take it.
  animator->play("Showed");
  animator->setTrigger("show");
  host.step(10, kTick);
  EXPECT_EQ(state(), "Showed");
  EXPECT_TRUE(animator->isTriggerSet("show"));
  animator->setTrigger("hide");
  host.step(1, kTick);
  EXPECT_EQ(state(), "Hiding");
  // These three frames finish the 0.3 s of Hiding. The pending "show" is not taken in the frame
  // that reaches Idle, since that frame has used its one transition.
  host.step(3, kTick);
  EXPECT_EQ(state(), "Idle");
  host.step(1, kTick);  // the waiting trigger opens it again
  EXPECT_EQ(state(), "Showing");
  EXPECT_FALSE(animator->isTriggerSet("show"));
}

TEST_F(DialogAnimatorTest, AResetTriggerIsNotTaken) {
  animator->setTrigger("show");
  animator->resetTrigger("show");
  host.step(3, kTick);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(DialogAnimatorTest, SettingATriggerTwiceIsTakenOnce) {
  animator->setTrigger("show");
  animator->setTrigger("show");
  host.step(1, kTick);
  // A trigger is a flag and not a counter, so a single transition clears both requests.
  EXPECT_FALSE(animator->isTriggerSet("show"));
}

TEST_F(DialogAnimatorTest, AFrozenAnimatorKeepsItsTriggerForLater) {
  animator->setSpeed(0);
  animator->setTrigger("show");
  // Speed 0 stops more than the clock: transitions are not evaluated either, so the trigger is
  // neither taken nor lost.
  host.step(5, kTick);
  EXPECT_EQ(state(), "Idle");
  EXPECT_TRUE(animator->isTriggerSet("show"));
  animator->setSpeed(1);
  host.step(1, kTick);
  EXPECT_EQ(state(), "Showing");
}

TEST_F(DialogAnimatorTest, AtMostOneTransitionIsTakenPerFrame) {
  animator->setTrigger("show");
  animator->setTrigger("hide");
  host.step(1, 1.0);  // a trigger enters its target from the start, whatever the frame time
  EXPECT_EQ(state(), "Showing");
  EXPECT_DOUBLE_EQ(animator->currentState().normalizedTime, 0);
  // Exactly the length of Showing, so its end is reached. "hide" is already pending but has to
  // wait for the next frame.
  host.step(1, 0.3);
  EXPECT_EQ(state(), "Showed");
  host.step(1, kTick);
  EXPECT_EQ(state(), "Hiding");
}

// The heroine's player, driven by parameters and an any-state trigger.
class HeroineAnimatorTest : public ::testing::Test {
 protected:
  // The order of addTransition calls is part of the setup: Idle1 has two ways out, and the one to
  // Correr is added before the one to Agachada. Muerte has no way out of its own.
  HeroineAnimatorTest() {
    animator = GameObject::create("Mirela")->addComponent<Animator>();
    animator->addState("Idle1", 2.0, true);
    animator->addState("Correr", 0.8, true);
    animator->addState("Agachada", 1.0, true);
    animator->addState("Muerte", 1.5, false);
    animator->addTransition("Idle1", "Correr", Condition::floatGreater("Forward", 0.1f));
    // Shares its threshold with the opposite transition. As both comparisons are strict, a value
    // of exactly 0.1 satisfies neither and the playing state stays.
    animator->addTransition("Correr", "Idle1", Condition::floatLess("Forward", 0.1f));
    animator->addTransition("Idle1", "Agachada", Condition::boolEquals("Crouch", true));
    animator->addTransition("Agachada", "Idle1", Condition::boolEquals("Crouch", false));
    animator->addTransition(Animator::kAnyState, "Muerte", Condition::trigger("Muerte"));
    host.step(1, 0);
  }

  std::string state() const { return animator->currentState().name; }

  TestHost host;
  Animator* animator = nullptr;
};

TEST_F(HeroineAnimatorTest, FloatConditionsCompareStrictlyWithTheirThreshold) {
  struct Case {
    float forward;
    const char* expected;
  };
  // The last case ends in Correr, and the checks after the loop start from there, so the order of
  // the cases matters.
  for (const Case& c : {Case{0.0f, "Idle1"}, Case{0.1f, "Idle1"}, Case{0.11f, "Correr"}}) {
    animator->play("Idle1");
    animator->setFloat("Forward", c.forward);
    host.step(1, kTick);
    EXPECT_EQ(state(), c.expected) << "Forward " << c.forward;
  }
  animator->setFloat("Forward", 0.1f);  // not below 0.1: keeps running
  host.step(1, kTick);
  EXPECT_EQ(state(), "Correr");
  animator->setFloat("Forward", 0.05f);
  host.step(1, kTick);
  EXPECT_EQ(state(), "Idle1");
}

TEST_F(HeroineAnimatorTest, BoolConditionsFollowTheParameter) {
  animator->setBool("Crouch", true);
  host.step(1, kTick);
  EXPECT_EQ(state(), "Agachada");
  // Crouch is still true, and the way back to Idle1 needs it false, so more frames change nothing.
  host.step(3, kTick);
  EXPECT_EQ(state(), "Agachada");
  animator->setBool("Crouch", false);
  host.step(1, kTick);
  EXPECT_EQ(state(), "Idle1");
}

TEST_F(HeroineAnimatorTest, AnAnyStateTriggerLeavesWhateverIsPlayingAndComesFirst) {
  animator->setFloat("Forward", 1);
  host.step(1, kTick);
  // Stops the test here on failure, because the rest only means something when Correr is playing.
  ASSERT_EQ(state(), "Correr");
  animator->setFloat("Forward", 0);  // the state's own way out holds too
  animator->setTrigger("Muerte");
  // Two transitions hold in this frame, the any-state one and Correr to Idle1. Reaching Muerte
  // shows that any-state transitions are tried before the state's own.
  host.step(1, kTick);
  EXPECT_EQ(state(), "Muerte");
  EXPECT_FALSE(animator->isTriggerSet("Muerte"));
}

TEST_F(HeroineAnimatorTest, AnAnyStateTransitionDoesNotReEnterItsOwnTarget) {
  animator->setTrigger("Muerte");
  host.step(1, kTick);
  host.step(5, kTick);
  animator->setTrigger("Muerte");
  host.step(1, kTick);
  EXPECT_EQ(state(), "Muerte");
  // The first step enters Muerte at 0, then 5 + 1 frames play 0.6 s of its 1.5 s, which is 0.4.
  // Entering it again would have reset this to 0, and the trigger stays set because nothing took
  // it.
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.6 / 1.5, 1e-9);
  EXPECT_TRUE(animator->isTriggerSet("Muerte"));
}

TEST_F(HeroineAnimatorTest, ALoopingStateEndsAfterItsFirstCycle) {
  animator->addState("Remolino", 0.5, true);
  animator->addTransition("Remolino", "Idle1", Condition::onEnd());
  animator->play("Remolino");
  // Four frames reach 0.4 s of 0.5 s. The fifth completes the first cycle, which counts as the end
  // even though the state loops.
  host.step(4, kTick);
  EXPECT_EQ(state(), "Remolino");
  host.step(1, kTick);
  EXPECT_EQ(state(), "Idle1");
}

TEST_F(HeroineAnimatorTest, TransitionsFromOneStateAreTriedInTheOrderAdded) {
  animator->setFloat("Forward", 1);
  animator->setBool("Crouch", true);
  // Both ways out of Idle1 hold in this frame; the one registered first is taken.
  host.step(1, kTick);
  EXPECT_EQ(state(), "Correr");
}

}  // namespace
}  // namespace orb::test
