/*
 * Drives Timer frame by frame and checks its text, its dial, the "TimerRunning" flag it stores and
 * the loss it reports. Starting, pausing, continuing and stopping change the state, and host.step
 * moves the time. When a countdown ends, Timer looks for a level run on the object named
 * "GameController", a role played here by a double.
 */
#include "game/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/LevelOutcome.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "tests/game/PrefsFixture.h"

namespace {

// Stands in for the level run: records the losses it is told of and, like the level run, stops
// the clock.
class LevelRunDouble : public orb::Behaviour, public LevelOutcome {
 public:
  // Calling StopTimer from here re-enters Timer while it is still reporting the loss, so Timer has
  // to cope with being stopped inside its own call.
  void gameOver(bool timeEnds) override {
    losses.push_back(timeEnds);
    if (timer != nullptr) {
      timer->StopTimer();
    }
  }

  Timer* timer = nullptr;
  std::vector<bool> losses;
};

class TimerTest : public PrefsFixture {
 protected:
  TimerTest() {
    orb::GameObject* clock = orb::GameObject::create("Clock");
    text = clock->addComponent<orb::Text>();
    timer = clock->addComponent<Timer>();
    timer->timeText = text;
  }

  LevelRunDouble* addLevelRun() {
    // The object's name matters: Timer logs "no GameController" when it finds no level run under
    // that name.
    auto* run = orb::GameObject::create("GameController")->addComponent<LevelRunDouble>();
    run->timer = timer;
    return run;
  }

  // "TimerRunning" as a fresh store on the same file reads it: what was flushed.
  int flushedTimerRunning() const { return orb::Prefs(prefsFile()).getInt("TimerRunning", -1); }

  orb::Text* text = nullptr;
  Timer* timer = nullptr;
};

TEST_F(TimerTest, ACountdownShowsItsStartUntilItRunsAndLessAfterTheFirstFrame) {
  timer->DisplayTime(90);
  host.step(3);
  EXPECT_EQ(text->text(), "01:30");
  timer->StartTimerWithTimeAndMode(90, true);
  EXPECT_EQ(text->text(), "01:30");
  host.step();
  // A default step is 0.02 s, so 89.98 s are left, and the seconds are floored to 29.
  EXPECT_EQ(text->text(), "01:29");
  EXPECT_FLOAT_EQ(timer->timeRemaining, 90 - 0.02f);
}

TEST_F(TimerTest, TheDialShowsTheShareOfTheCountdownLeftOrOfTheMinuteCountingUp) {
  auto* dial = orb::GameObject::create("Dial")->addComponent<orb::Image>();
  dial->fillMethod = orb::FillMethod::Radial360;
  timer->dial = dial;
  addLevelRun();
  timer->StartTimerWithTimeAndMode(10, true);
  host.step(250);  // 5 s of a 10 s countdown
  EXPECT_NEAR(dial->fillAmount, 0.5f, 0.01f);
  host.step(300);  // past its end
  EXPECT_EQ(dial->fillAmount, 0);

  // The count up starts at 0 although a countdown ran before, so 750 frames of 0.02 s make 15 s, a
  // quarter of the minute.
  timer->StartTimerWithTimeAndMode(0, false);
  host.step(750);  // 15 s counted up
  EXPECT_NEAR(dial->fillAmount, 0.25f, 0.01f);
}

TEST_F(TimerTest, TheCountdownShowsZeroForOneFrameThenEndsTheLevelByTime) {
  LevelRunDouble* run = addLevelRun();
  // Less than one 0.02 s frame, so the first frame would take the time to -0.015. It is held at
  // zero, as a negative time would show negative parts.
  timer->StartTimerWithTimeAndMode(0.005f, true);
  host.step();
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_TRUE(run->losses.empty());
  EXPECT_TRUE(timer->timerIsRunning);

  // The loss is reported one frame after zero was shown; true tells the level run that time was
  // the cause.
  host.step();
  EXPECT_THAT(run->losses, ::testing::ElementsAre(true));
  EXPECT_TRUE(orb::Log::contains("Time has run out!"));
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_EQ(timer->timeRemaining, 0);
  EXPECT_EQ(flushedTimerRunning(), 0);

  host.step(5);
  EXPECT_EQ(run->losses.size(), 1u);
  EXPECT_EQ(orb::Log::count("Time has run out!"), 1u);
}

TEST_F(TimerTest, WithoutALevelRunToTellTheCountdownStillStopsAndLogs) {
  // No object named "GameController", then one that has no level run on it.
  for (const bool withObject : {false, true}) {
    if (withObject) {
      orb::GameObject::create("GameController");
    }
    // Without this, the second pass could find the messages logged by the first.
    orb::Log::clear();
    // Two frames are enough: the first brings 0.01 s down to zero and the second ends the
    // countdown.
    timer->StartTimerWithTimeAndMode(0.01f, true);
    host.step(2);
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_TRUE(orb::Log::contains("Time has run out!"));
    EXPECT_TRUE(orb::Log::contains("no GameController"));
    EXPECT_EQ(flushedTimerRunning(), 0) << "the queen must stand still";
  }
}

TEST_F(TimerTest, StopReturnsTheSecondsCountedUpIncludingThoseBeforeAPause) {
  // The 90 does not seed a count up: ten frames of 0.25 s give 2.5, the paused frames add nothing,
  // and four more give 3.5.
  timer->StartTimerWithTimeAndMode(90, false);
  host.step(10, 0.25);
  timer->pauseTimer();
  host.step(10, 0.25);
  EXPECT_FLOAT_EQ(timer->timeCount, 2.5f);
  timer->continueTimer();
  host.step(4, 0.25);
  EXPECT_FLOAT_EQ(timer->StopTimer(), 3.5f);
  EXPECT_EQ(text->text(), "00:03");
  host.step(4, 0.25);
  EXPECT_FLOAT_EQ(timer->timeCount, 3.5f);
}

// StopTimer returns the time left after a countdown and the time counted otherwise. The first run
// counts 1 s, the countdown goes from 30 to 29 without touching that count, and the last run
// carries on from 1 to 2.
TEST_F(TimerTest, ANewStartResetsTheCountdownButNotTheCountUp) {
  timer->StartTimerWithTimeAndMode(10, false);
  host.step(4, 0.25);
  timer->StartTimerWithTimeAndMode(30, true);
  host.step(4, 0.25);
  EXPECT_FLOAT_EQ(timer->StopTimer(), 29);
  timer->StartTimerWithTimeAndMode(30, false);
  host.step(4, 0.25);
  EXPECT_FLOAT_EQ(timer->StopTimer(), 2);
}

TEST_F(TimerTest, ARunningClockDoesNotAdvanceWhileTheTimeScaleIsZero) {
  timer->StartTimerWithTimeAndMode(60, true);
  host.step(4, 0.25);
  orb::Time::setTimeScale(0);
  // Twenty frames of 0.25 s would take 5 s off if the clock ignored the time scale.
  host.step(20, 0.25);
  EXPECT_FLOAT_EQ(timer->timeRemaining, 59);
  EXPECT_EQ(text->text(), "00:59");
  orb::Time::setTimeScale(1);
  host.step(4, 0.25);
  EXPECT_FLOAT_EQ(timer->timeRemaining, 58);
}

TEST_F(TimerTest, EveryChangeOfTheRunningFlagIsFlushed) {
  timer->StartTimerWithTimeAndMode(60, true);
  EXPECT_EQ(flushedTimerRunning(), 1);
  timer->pauseTimer();
  EXPECT_EQ(flushedTimerRunning(), 0);
  timer->continueTimer();
  EXPECT_EQ(flushedTimerRunning(), 1);
  timer->StopTimer();
  EXPECT_EQ(flushedTimerRunning(), 0);
}

TEST_F(TimerTest, TheFlagOfARunningClockOutlivesItUntilTheNextClockChangesIt) {
  timer->StartTimerWithTimeAndMode(60, true);
  orb::destroy(&timer->gameObject());
  host.step();
  orb::GameObject* nextClock = orb::GameObject::create("Clock");
  auto* next = nextClock->addComponent<Timer>();
  next->timeText = nextClock->addComponent<orb::Text>();
  // The new clock has not been started, and merely running frames must not rewrite the stored
  // flag. Its pauseTimer does write 0, even though this clock never ran.
  host.step(10);
  EXPECT_EQ(prefs.getInt("TimerRunning"), 1);
  EXPECT_EQ(flushedTimerRunning(), 1);
  next->pauseTimer();
  EXPECT_EQ(flushedTimerRunning(), 0);
}

TEST_F(TimerTest, DisplayTimeWritesWholeMinutesAndSecondsWithTwoDigitsAtLeast) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Fractions are cut, not rounded: 3599.9 s is 59 minutes and 59.9 s, shown as "59:59". Two
  // digits is a minimum, so 6000 s shows "100:00".
  const Case
      cases[] =
          {
              {90, "01:30"},   {5.7f, "00:05"},   {3599.9f, "59:59"}, {6000, "100:00"},
              {0, "00:00"},    {59.99f, "00:59"}, {60, "01:00"},      {61.5f, "01:01"},
              {-5, "-01:-05"},  // both parts are floored, and the remainder keeps the sign
          };
  for (const Case& c : cases) {
    timer->DisplayTime(c.seconds);
    EXPECT_EQ(text->text(), c.shown) << c.seconds;
  }
}

}  // namespace
