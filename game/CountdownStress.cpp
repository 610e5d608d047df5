/*
 * Works out the stressed look afresh from the seconds left on each call; the only memory is the
 * resting colours.
 */
#include "game/CountdownStress.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"

float CountdownStress::swellAt(float secondsLeft) {
  if (!stressed(secondsLeft, true)) {
    return 1;
  }
  // Just under a whole second the share is near 1 (a second just went), falling to 0 at it.
  const float share = secondsLeft - std::floor(secondsLeft);
  // Squaring makes the swell fall back quickly: 9.9 s left gives 1 + 0.25 x 0.81, about 1.2, and
  // 9.5 s about 1.06.
  return 1 + kSwell * share * share;
}

void CountdownStress::show(orb::Graphic& text, orb::Graphic* dial, float secondsLeft,
                           bool countdown) {
  // Taken once, before any red is set, or red would become the resting colour.
  if (!textRest_) {
    textRest_ = text.color();
  }
  if (dial != nullptr && !dialRest_) {
    dialRest_ = dial->color();
  }
  const bool stress = stressed(secondsLeft, countdown);
  text.setColor(stress ? kCardRed : *textRest_);
  if (dial != nullptr) {
    dial->setColor(stress ? kCardRed : *dialRest_);
  }
  const float swell = countdown ? swellAt(secondsLeft) : 1;
  text.transform().setLocalScale({swell, swell, 1});
}

bool CountdownStress::stressed(float secondsLeft, bool countdown) {
  return countdown && secondsLeft <= kLastSeconds;
}
