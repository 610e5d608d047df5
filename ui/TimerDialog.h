#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"

// Runs an action a while later as a timed step of a behaviour, so it stops with that behaviour.
class TimerDialog {
 public:
  // Runs `task` once `delay` seconds of scaled time have passed [Limit: >= 0].
  static orb::CoroutineHandle Schedule(orb::Behaviour& _behaviour, double delay,
                                       std::function<void()> task);

 private:
  static orb::Task DoTask(double delay, std::function<void()> task);
};
