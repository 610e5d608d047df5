#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/window/Window.h"

namespace orb::testing {

// Opens a window on SDL's offscreen driver (EGL, no display needed) for drawing tests; fails the
// test when no GLES 3 context can be made.
inline std::unique_ptr<Window> openOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  auto window = Window::open(options, error);
  EXPECT_NE(window, nullptr) << error;
  return window;
}

}  // namespace orb::testing
