#pragma once

#include "platform/core/Math.h"
#include "platform/sdk/WebViewPage.h"

namespace orb {

// A rectangle on the desktop, in the desktop's coordinates (X11 pixels), origin at the top left.
struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const DesktopRect&) const = default;
};

// Where a page with `margins` (screen pixels) sits on the desktop when the game's window covers
// `gameWindow` and its screen is `screenPixels` in size [Limit: > 0 each way]. The screen may
// have more pixels than the window has desktop units (a high-density display): margins are
// scaled by the ratio. Empty when the margins leave no room.
DesktopRect placePage(const WebViewMargins& margins, const DesktopRect& gameWindow,
                      Vec2 screenPixels);

}  // namespace orb
