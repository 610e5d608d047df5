#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace orb {
class Graphic;
}  // namespace orb

// Stresses a countdown's last seconds on the clock: its text and dial turn card red and the text
// swells on every second it loses, falling back before the next, so the player feels the time
// running out. Before those seconds, and counting up, they keep the colours they had when it
// first saw them. Shown only, it never changes the clock's time.
class CountdownStress {
 public:
  // Seconds left at which the stress starts.
  static constexpr float kLastSeconds = 10;
  // Widest swell of the text, as a share of its size, just after a second is lost.
  static constexpr float kSwell = 0.25f;
  // Card red, as the palette gives it.
  static constexpr orb::Color kCardRed{0.784f, 0.196f, 0.227f, 1};

  // The text's scale, 1 at rest, with `secondsLeft` of a countdown.
  static float swellAt(float secondsLeft);

  // Shows the look of `secondsLeft` of a countdown (or of a count-up, `countdown` false) on the
  // clock's text (its colour and its object's scale) and on its dial when there is one.
  void show(orb::Graphic& text, orb::Graphic* dial, float secondsLeft, bool countdown);

 private:
  static bool stressed(float secondsLeft, bool countdown);

  std::optional<orb::Color> textRest_;
  std::optional<orb::Color> dialRest_;
};
