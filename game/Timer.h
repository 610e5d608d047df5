#pragma once

#include "game/CountdownStress.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level's clock: counts the elapsed time up, or a countdown's remaining time down and ends
// the level by time at zero. Shows the time as minutes and seconds, and publishes whether it runs
// in the stored integer "TimerRunning" (flushed at every change), which the queen reads to know
// whether she may move. Needs `Service<orb::Prefs>`.
class Timer : public orb::Behaviour {
 public:
  // Seconds left of a countdown.
  float timeRemaining = 60;
  // The clock advances every frame, by the scaled frame time.
  bool timerIsRunning = false;
  // Where the time is shown.
  orb::Ref<orb::Text> timeText;
  // A filled dial beside it, when set: `DisplayTime` fills it to `dialShare`.
  orb::Ref<orb::Image> dial;
  // True: counts `timeRemaining` down; false: counts `timeCount` up.
  bool isTimmerCountDown = false;
  // Seconds elapsed of a count-up, kept across pauses and restarts.
  float timeCount = 0;

  // Runs the clock from `time` seconds left (a countdown) or on from `timeCount` (a count-up).
  void StartTimerWithTimeAndMode(float time, bool isCountDown);
  void pauseTimer();
  // Runs the clock again with whatever mode and values it holds.
  void continueTimer();
  // Stops the clock; the remaining seconds of a countdown, else the elapsed seconds.
  float StopTimer();
  // Shows `timeToDisplay` seconds as minutes and seconds, at least two digits each ("01:30"),
  // stressed in a countdown's last seconds.
  void DisplayTime(float timeToDisplay);

  // What a dial shows, 0..1: the share of the countdown left, or of the current minute of a
  // count-up.
  float dialShare() const;

 protected:
  void update() override;

 private:
  void setRunning(bool running);
  void endCountdown();

  float countdownLength_ = 0;  // [s] as the countdown started
  CountdownStress stress_;
};
