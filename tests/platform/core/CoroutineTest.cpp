/*
 * Drives timed steps, written as coroutines that return Task, through a test host whose frames
 * advance only when host.step is called. Stepper's coroutines suspend on the different kinds of
 * wait and append to notes when they resume, many with the frame number, so a test can tell both
 * that a step resumed and when. Control passes from startCoroutine into the body up to its first
 * wait, then back in from a later frame or from a finished external wait. The tests also cover the
 * ways a step ends early: stop, deactivation, destruction and exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;

// A behaviour that runs the timed steps the tests give it and notes where they are.
class Stepper : public Behaviour {
 public:
  std::vector<std::string> notes;

  // The note before the wait shows that startCoroutine runs the body up to its first suspension
  // before it returns.
  Task waitScaled(double s) {
    notes.push_back("begin");
    co_await WaitForSeconds{s};
    notes.push_back("end@" + std::to_string(Time::frameCount()));
  }
  Task waitWall(double s) {
    co_await WaitForSecondsRealtime{s};
    notes.push_back("wall@" + std::to_string(Time::frameCount()));
  }
  Task frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      notes.push_back("frame@" + std::to_string(Time::frameCount()));
    }
  }
  // Both the coroutine frame and the lambda refer to the caller's flag, so the flag must stay
  // alive until the step ends.
  Task until(const bool& flag) {
    co_await WaitUntil{[&flag] { return flag; }};
    notes.push_back("until@" + std::to_string(Time::frameCount()));
  }
  // The tag is taken by value because the coroutine frame keeps its own copy; a reference to a
  // temporary would dangle after the first suspension.
  Task child(std::string tag) {
    co_await NextFrame{};
    notes.push_back("child " + tag);
  }
  Task parent() {
    co_await child("one");
    co_await child("two");
    notes.push_back("parent done");
  }
  Task throwsLater() {
    co_await NextFrame{};
    throw std::runtime_error("step broke");
  }
  // The parameter and the lambda's capture both live in the coroutine frame, so the pointer's use
  // count shows whether that frame was destroyed.
  Task holdUntil(std::shared_ptr<int> owned) {
    auto positive = [owned] { return *owned > 0; };
    co_await WaitUntil{positive};
  }
  Task external(std::shared_ptr<ExternalWait> wait) {
    co_await AwaitExternal{std::move(wait)};
    notes.push_back("external@" + std::to_string(Time::frameCount()));
  }
};

class CoroutineTest : public ::testing::Test {
 protected:
  // Declared first, so that the host exists when the initialisers below create the object and its
  // component.
  TestHost host;
  GameObject* go = GameObject::create("Stepper");
  Stepper* s = go->addComponent<Stepper>();
};

TEST_F(CoroutineTest, ScaledWaitRunsAtOnceThenResumesOnTheFrameTheTimeIsReached) {
  s->startCoroutine(s->waitScaled(0.1));
  EXPECT_THAT(s->notes, ElementsAre("begin"));
  host.step(4, 0.025);  // 0.1 s reached on frame 4
  EXPECT_THAT(s->notes, ElementsAre("begin", "end@4"));
}

TEST_F(CoroutineTest, TimeScaleZeroHoldsScaledWaitsButNotWallClockWaits) {
  s->startCoroutine(s->waitScaled(0.05));
  s->startCoroutine(s->waitWall(0.05));
  Time::setTimeScale(0);
  host.step(5, 0.02);
  // Unscaled time runs 0.02, 0.04, 0.06, so the 0.05 s wait ends on frame 3, while scaled time
  // stands still for all five frames.
  EXPECT_THAT(s->notes, ElementsAre("begin", "wall@3"));
  Time::setTimeScale(1);
  host.step(3, 0.02);
  // Scaled time starts to move on frame 6 and passes 0.05 s on the third moving frame, which is
  // frame 8.
  EXPECT_THAT(s->notes, ElementsAre("begin", "wall@3", "end@8"));
}

TEST_F(CoroutineTest, NextFrameAndConditionResumeOnLaterFramesOnly) {
  bool flag = false;
  s->startCoroutine(s->frames(2));
  s->startCoroutine(s->until(flag));
  host.step(3);
  EXPECT_THAT(s->notes, ElementsAre("frame@1", "frame@2"));
  flag = true;
  host.step();
  EXPECT_THAT(s->notes, ElementsAre("frame@1", "frame@2", "until@4"));
}

TEST_F(CoroutineTest, AwaitedSubStepsRunInOrder) {
  s->startCoroutine(s->parent());
  // Two frames are enough for two children of one frame each: the parent goes on to the second
  // child in the frame where the first ends, and finishing takes no frame of its own.
  host.step(2);
  EXPECT_THAT(s->notes, ElementsAre("child one", "child two", "parent done"));
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

TEST_F(CoroutineTest, StoppingByHandleEndsTheStepAndItsSubSteps) {
  CoroutineHandle h = s->startCoroutine(s->parent());
  EXPECT_TRUE(host.host().scheduler().isRunning(h));
  s->stopCoroutine(h);
  // The parent is suspended inside its first child here, so empty notes prove that the child was
  // ended too.
  host.step(3);
  EXPECT_TRUE(s->notes.empty());
  EXPECT_FALSE(host.host().scheduler().isRunning(h));
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsItsStepsAndRefusesNewOnes) {
  s->startCoroutine(s->frames(5));
  host.step();
  go->setActive(false);
  host.step(3);
  go->setActive(true);
  // Activating the object again does not bring back the stopped step, so frame@1 stays the only
  // note.
  host.step(3);
  EXPECT_THAT(s->notes, ElementsAre("frame@1"));
  go->setActive(false);
  EXPECT_FALSE(s->startCoroutine(s->frames(1)));
  EXPECT_TRUE(Log::contains("startCoroutine refused"));
}

TEST_F(CoroutineTest, DisablingTheBehaviourKeepsItsStepsRunning) {
  s->startCoroutine(s->frames(2));
  s->setEnabled(false);
  host.step(2);
  EXPECT_THAT(s->notes, ElementsAre("frame@1", "frame@2"));
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsSteps) {
  s->startCoroutine(s->frames(5));
  destroy(go);
  // The step needs five frames and gets four, so a count of zero can't come from it finishing by
  // itself.
  host.step(4);
  EXPECT_EQ(host.host().scheduler().count(), 0u);
}

TEST_F(CoroutineTest, AnExceptionInAStepIsLoggedAndOtherStepsGoOn) {
  s->startCoroutine(s->throwsLater(), "throwsLater");
  s->startCoroutine(s->frames(2));
  host.step(2);
  EXPECT_TRUE(Log::contains("Exception in timed step throwsLater on 'Stepper': step broke"));
  EXPECT_THAT(s->notes, ElementsAre("frame@1", "frame@2"));
}

TEST_F(CoroutineTest, ExternalWaitResumesWhenFinishedAndIsSafeAfterStop) {
  auto wait = std::make_shared<ExternalWait>();
  s->startCoroutine(s->external(wait));
  host.step(2);
  EXPECT_TRUE(s->notes.empty());
  // finish() resumes the waiting step inside the call: the note is there without another frame and
  // still carries frame 2.
  wait->finish();
  EXPECT_THAT(s->notes, ElementsAre("external@2"));

  auto orphan = std::make_shared<ExternalWait>();
  CoroutineHandle h = s->startCoroutine(s->external(orphan));
  s->stopCoroutine(h);
  orphan->finish();  // its step is gone: nothing runs, nothing breaks
  EXPECT_EQ(s->notes.size(), 1u);
}

TEST_F(CoroutineTest, StoppingAStepReleasesWhatItsWaitOwnsExactlyOnce) {
  auto owned = std::make_shared<int>(0);
  CoroutineHandle h = s->startCoroutine(s->holdUntil(owned));
  auto wait = std::make_shared<ExternalWait>();
  CoroutineHandle e = s->startCoroutine(s->external(wait));
  s->stopCoroutine(h);
  s->stopCoroutine(e);
  // One owner left means the test's own pointer. A higher count would mean that a stopped step
  // kept its frame or wait alive.
  EXPECT_EQ(owned.use_count(), 1);
  EXPECT_EQ(wait.use_count(), 1);
}

TEST_F(CoroutineTest, AwaitingAHostWaitOutsideATimedStepIsAnError) {
  auto misuse = []() -> Task { co_await NextFrame{}; };
  Task t = misuse();
  // The task is resumed by hand, without the scheduler. The wait then fails instead of suspending,
  // so the task is done at once, and await_resume rethrows the stored exception.
  t.handle().resume();
  ASSERT_TRUE(t.done());
  EXPECT_THROW(t.await_resume(), std::logic_error);
}

}  // namespace
}  // namespace orb::test
