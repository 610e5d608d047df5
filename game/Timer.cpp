/*
 * Each frame update() moves either timeCount or timeRemaining by the scaled frame time and hands
 * the new value to DisplayTime, which refreshes the text, the dial and the stress effect together.
 * Starting, pausing, continuing and stopping go through setRunning, so the flag in memory and the
 * stored one change together. A countdown that is used up goes to endCountdown, which ends the
 * level and leaves the clock stopped.
 */
#include "game/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/ClockKeys.h"
#include "game/LevelOutcome.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

namespace {

// At least two digits, the sign in front of them ("05", "100", "-01").
std::string twoDigits(float whole) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%s%02.0f", whole < 0 ? "-" : "", std::fabs(whole));
  return digits;
}

// Whole minutes and seconds, both floored; the seconds keep the sign of the time.
std::string formatTime(float seconds) {
  const float minutes = std::floor(seconds / 60);
  // Both parts are floored, so 125.7 seconds gives 2 and 5, shown as "02:05".
  const float wholeSeconds = std::floor(std::fmod(seconds, 60.0f));
  return twoDigits(minutes) + ":" + twoDigits(wholeSeconds);
}

}  // namespace

void Timer::StartTimerWithTimeAndMode(float time, bool isCountDown) {
  timeRemaining = time;
  // Kept apart from timeRemaining, which shrinks, so that dialShare can divide by the full length.
  countdownLength_ = time;
  isTimmerCountDown = isCountDown;
  setRunning(true);
}

float Timer::dialShare() const {
  if (isTimmerCountDown) {
    return countdownLength_ > 0 ? std::clamp(timeRemaining / countdownLength_, 0.0f, 1.0f) : 0;
  }
  // The share starts again each minute: 90 seconds gives 30 / 60 = 0.5.
  return std::fmod(timeCount, 60.0f) / 60;
}

void Timer::pauseTimer() {
  setRunning(false);
}

void Timer::continueTimer() {
  setRunning(true);
}

float Timer::StopTimer() {
  setRunning(false);
  return isTimmerCountDown ? timeRemaining : timeCount;
}

void Timer::DisplayTime(float timeToDisplay) {
  timeText->setText(formatTime(timeToDisplay));
  if (orb::Image* shown = dial.get()) {
    shown->fillAmount = dialShare();
  }
  stress_.show(*timeText, dial.get(), timeToDisplay, isTimmerCountDown);
}

void Timer::update() {
  if (!timerIsRunning) {
    return;
  }
  const auto step = static_cast<float>(orb::Time::deltaTime());
  if (!isTimmerCountDown) {
    timeCount += step;
    DisplayTime(timeCount);
  } else if (timeRemaining > 0) {
    timeRemaining -= step;
    // Adding the step back gives the time before this frame, so the tick gets both ends of the
    // interval.
    SoundManager::PlayCountdownTick(timeRemaining + step, timeRemaining);
    // The last step can overshoot: 0.01 left minus 0.02 is -0.01, shown as 0. The next running
    // frame then takes the branch below.
    DisplayTime(std::max(timeRemaining, 0.0f));
  } else {
    endCountdown();
  }
}

void Timer::setRunning(bool running) {
  timerIsRunning = running;
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setInt(ClockKeys::kTimerRunning, running ? 1 : 0);
  prefs.save();
}

void Timer::endCountdown() {
  orb::GameObject* controller = orb::GameObject::find("GameController");
  LevelOutcome* outcome = controller ? controller->getComponent<LevelOutcome>() : nullptr;
  if (outcome != nullptr) {
    outcome->gameOver(true);
  } else {
    orb::Log::warning("Timer: no GameController to tell that the time ran out");
  }
  orb::Log::info("Time has run out!");
  timeRemaining = 0;
  // The level run stops the clock itself; without one the queen must still be told to stand.
  if (timerIsRunning) {
    setRunning(false);
  }
}
