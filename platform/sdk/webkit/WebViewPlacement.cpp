/*
 * Turns a page's margins into the desktop rectangle its window should cover.
 */
#include "platform/sdk/webkit/WebViewPlacement.h"

#include <cmath>

namespace orb {

DesktopRect placePage(const WebViewMargins& margins, const DesktopRect& gameWindow,
                      Vec2 screenPixels) {
  // A window 1280 wide with a screen 2560 wide gives 0.5, so a left margin of 100 becomes 50.
  const float scaleX = static_cast<float>(gameWindow.width) / screenPixels.x;
  const float scaleY = static_cast<float>(gameWindow.height) / screenPixels.y;
  const int left = static_cast<int>(std::lround(static_cast<float>(margins.left) * scaleX));
  const int top = static_cast<int>(std::lround(static_cast<float>(margins.top) * scaleY));
  const int right = static_cast<int>(std::lround(static_cast<float>(margins.right) * scaleX));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(margins.bottom) * scaleY));
  const DesktopRect page{gameWindow.x + left, gameWindow.y + top, gameWindow.width - left - right,
                         gameWindow.height - top - bottom};
  // Negative sizes also become the zero rectangle, which place() compares with the last one.
  return page.empty() ? DesktopRect{} : page;
}

}  // namespace orb
