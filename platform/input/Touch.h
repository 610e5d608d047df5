#pragma once

#include "platform/core/Math.h"

namespace orb {

// A finger (or the mouse button) on the screen during one frame. Positions are in pixels of the
// reference screen (see Input).
struct Touch {
  int id = 0;
  Vec2 position;         // where it is now
  Vec2 pressPosition;    // where it went down
  double pressTime = 0;  // Time::unscaledTime() of the frame it went down
  bool began = false;    // it went down this frame
  bool ended = false;    // it was lifted this frame; it is gone from the next frame
};

}  // namespace orb
