#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/ui/Screen.h"

namespace orb {

// Where a widget lies on the screen: its rectangle in its own local space (canvas units, y up,
// origin at the widget's pivot) and the mapping from that space to screen pixels (origin at the
// top left, y down). Widgets are axis-aligned: rotations are not applied.
struct UiFrame {
  Vec2 origin;       // the local origin (the pivot), in screen pixels
  Vec2 scale{1, 1};  // screen pixels per local unit, each axis
  Vec2 min;          // the rectangle's lower left corner, in local units
  Vec2 size;         // the rectangle's size, in local units

  Vec2 toScreen(Vec2 local) const {
    return {origin.x + local.x * scale.x, origin.y - local.y * scale.y};
  }
  // A point of the screen in local units; 0 along an axis that is scaled to nothing.
  Vec2 toLocal(Vec2 screen) const {
    return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0,
            scale.y != 0 ? (origin.y - screen.y) / scale.y : 0};
  }
  // The rectangle in screen pixels; a mirroring (negative) scale still gives a positive size.
  PixelRect screenRect() const {
    const Vec2 a = toScreen(min);
    const Vec2 b = toScreen(min + size);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

}  // namespace orb
