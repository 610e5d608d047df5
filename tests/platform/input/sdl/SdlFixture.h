#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/input/Input.h"
#include "platform/input/sdl/InputSdl.h"
#include "tests/support/TestHost.h"

namespace orb::test {

// SDL on its offscreen driver with one hidden window of a known size, and a test host whose input
// comes from an InputSdl; tests push SDL events and step the host to see what Input makes of them.
class SdlFixture : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 960;
  static constexpr int kWindowHeight = 540;

  static void SetUpTestSuite() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // NOTE: SDL drops gamepad events while none of the program's windows has keyboard focus, and
    // a hidden window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0)
        << SDL_GetError();
    window_ = SDL_CreateWindow("input", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }

  static void TearDownTestSuite() {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }

  SdlFixture() {
    // What SDL queued before the test (making the window, earlier tests) is none of its business.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    host.input().addSource(sdl);
  }
  ~SdlFixture() override { host.input().removeSource(sdl); }

  static std::uint32_t windowId() { return SDL_GetWindowID(window_); }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  Input& input() { return host.input(); }

  TestHost host;
  InputSdl sdl;

 private:
  static inline SDL_Window* window_ = nullptr;
};

}  // namespace orb::test
