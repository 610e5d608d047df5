/*
 * Checks placePage(), which turns a page's margins, the game window and the screen size in pixels
 * into the page's rectangle on the desktop.
 */
#include "platform/sdk/webkit/WebViewPlacement.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

// Margins are left, top, right, bottom. For {10, 20, 30, 40} the width is 720 - 10 - 30 = 680 and
// the height 1280 - 20 - 40 = 1220. No room left gives an empty rectangle.
TEST(WebViewPlacementTest, MarginsCutThePageOutOfTheGameWindow) {
  const DesktopRect window{100, 50, 720, 1280};
  const struct {
    WebViewMargins margins;
    DesktopRect page;
    const char* what;
  } cases[] = {
      {{}, {100, 50, 720, 1280}, "no margins fill the window"},
      {{0, 1190, 0, 0}, {100, 1240, 720, 90}, "a banner strip at the bottom"},
      {{0, 80, 0, 0}, {100, 130, 720, 1200}, "a full-screen page below the close button"},
      {{10, 20, 30, 40}, {110, 70, 680, 1220}, "every side"},
      {{0, 1280, 0, 0}, {}, "margins that leave no height"},
      {{400, 0, 400, 0}, {}, "margins wider than the window"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placePage(c.margins, window, {720, 1280}), c.page) << c.what;
  }
}

TEST(WebViewPlacementTest, ScreenPixelsAreScaledToDesktopUnits) {
  // A window of 640x360 desktop units whose drawable has twice as many pixels each way.
  const DesktopRect page = placePage({0, 90, 0, 0}, {0, 0, 640, 360}, {1280, 720});
  // The 90 pixel margin is 45 units, leaving 360 - 45 = 315.
  EXPECT_EQ(page, (DesktopRect{0, 45, 640, 315}));
}

}  // namespace
}  // namespace orb
