/*
 * Shared toast timing: a frame-counted hold and a linear fade.
 */
#include "ui/ToastSteps.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Waits.h"

orb::Task holdToast(double seconds) {
  // Zero or negative `seconds` finishes without waiting a frame.
  double counter = 0;
  while (counter < seconds) {
    counter += orb::Time::deltaTime();
    co_await orb::NextFrame{};
  }
}

float toastFadeAlpha(bool fadeIn, double elapsed, double duration) {
  const double from = fadeIn ? 0 : 1;
  const double to = fadeIn ? 1 : 0;
  // The cap absorbs a last frame that overshoots; a fade-out at 0.25 of 0.5 s gives 0.5.
  return static_cast<float>(from + (to - from) * std::min(1.0, elapsed / duration));
}
