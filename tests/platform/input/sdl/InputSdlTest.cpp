/*
 * Checks what Input, Joystick, Device and the host make of SDL key, window and quit events.
 * Builders make the events, push() queues them, and host.step() lets the frame act on them. Key
 * state carries over from one step to the next, so the looped key tests release what they pressed
 * before going on to the next case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/input/Joystick.h"
#include "tests/platform/input/sdl/SdlFixture.h"

namespace orb::test {
namespace {

// The repeat flag marks the key-down events that SDL sends again while a key stays held, as
// opposed to a new press.
SDL_Event key(std::uint32_t type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event event{};
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  // The scancode is derived from the keycode through SDL's current layout, so the two fields name
  // the same key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return event;
}

SDL_Event windowEvent(std::uint32_t window, SDL_WindowEventID what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.windowID = window;
  event.window.event = static_cast<std::uint8_t>(what);
  return event;
}

SDL_Event quitEvent() {
  SDL_Event event{};
  event.quit.type = SDL_QUIT;
  return event;
}

// Asks for each Key value from 0 up to kKeyCount, so a test that compares the result also notices
// a key held by mistake. It relies on the Key values running from 0 without gaps.
std::vector<Key> keysHeld(const Input& input) {
  std::vector<Key> held;
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (input.getKey(static_cast<Key>(i))) {
      held.push_back(static_cast<Key>(i));
    }
  }
  return held;
}

using InputSdlTest = SdlFixture;

TEST_F(InputSdlTest, KeysAreTheGamesKeysDownInTheirFrameAndUpInTheReleaseFrame) {
  struct Case {
    SDL_Keycode sym;
    Key key;
  };
  const Case cases[] = {
      {SDLK_a, Key::A},
      {SDLK_m, Key::M},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},
      {SDLK_5, Key::Alpha5},
      {SDLK_9, Key::Alpha9},
      {SDLK_UP, Key::UpArrow},
      {SDLK_DOWN, Key::DownArrow},
      {SDLK_LEFT, Key::LeftArrow},
      {SDLK_RIGHT, Key::RightArrow},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_SPACE, Key::Space},
      {SDLK_TAB, Key::Tab},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_LCTRL, Key::LeftControl},
      {SDLK_RCTRL, Key::RightControl},
  };
  // Each case takes three frames: the press, a repeat and the release. In the release frame
  // getKeyUp() is true while getKey() is already false.
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    push(key(SDL_KEYDOWN, c.sym));
    host.step();
    EXPECT_TRUE(input().getKeyDown(c.key));
    EXPECT_EQ(keysHeld(input()), std::vector<Key>{c.key});
    // A repeat must not look like a second press, yet the key stays held.
    push(key(SDL_KEYDOWN, c.sym, true));
    host.step();
    EXPECT_FALSE(input().getKeyDown(c.key));
    EXPECT_TRUE(input().getKey(c.key));
    push(key(SDL_KEYUP, c.sym));
    host.step();
    EXPECT_TRUE(input().getKeyUp(c.key));
    EXPECT_TRUE(keysHeld(input()).empty());
  }
}

TEST_F(InputSdlTest, KeysTheGameDoesNotKnowChangeNothing) {
  // The keypad's Enter is a keycode of its own and does not stand in for Return, and the left Alt
  // key has no match either.
  for (SDL_Keycode sym : {SDLK_F1, SDLK_KP_ENTER, SDLK_LALT, SDLK_CAPSLOCK}) {
    push(key(SDL_KEYDOWN, sym));
  }
  host.step();
  EXPECT_TRUE(keysHeld(input()).empty());
}

TEST_F(InputSdlTest, EscapeAndTheDeviceBackKeyPressBackOncePerPress) {
  // Both keys map to Key::Escape, so the first must be up again before the second is tried, or its
  // press would not be new.
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(SDL_GetKeyName(sym));
    push(key(SDL_KEYDOWN, sym));
    host.step();
    EXPECT_TRUE(input().backPressed());
    push(key(SDL_KEYDOWN, sym, true));
    host.step();
    EXPECT_FALSE(input().backPressed());
    push(key(SDL_KEYUP, sym));
    host.step();
    EXPECT_FALSE(input().backPressed());
  }
}

TEST_F(InputSdlTest, MovementKeysSteerTheJoystick) {
  // One over the square root of 2: two keys at right angles give a direction of length 1, so
  // moving diagonally is no faster than moving straight.
  const float diagonal = 0.70710677f;
  // The joystick is not handed the events. It picks up the held keys during host.step(), so it has
  // to exist before the steps below.
  auto* joystick = GameObject::create("Movement")->addComponent<Joystick>();
  struct Case {
    std::vector<SDL_Keycode> keys;
    Vec2 axes;
  };
  const Case cases[] = {
      {{SDLK_w}, {0, 1}},
      {{SDLK_a}, {-1, 0}},
      {{SDLK_s}, {0, -1}},
      {{SDLK_d}, {1, 0}},
      {{SDLK_UP}, {0, 1}},
      {{SDLK_LEFT}, {-1, 0}},
      {{SDLK_DOWN}, {0, -1}},
      {{SDLK_RIGHT}, {1, 0}},
      {{SDLK_w, SDLK_a}, {-diagonal, diagonal}},
      {{SDLK_DOWN, SDLK_RIGHT}, {diagonal, -diagonal}},
      {{SDLK_a, SDLK_d}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.keys.front()));
    for (SDL_Keycode sym : c.keys) {
      push(key(SDL_KEYDOWN, sym));
    }
    // The keys of a case go down in the same frame. A and D together cancel out: -1 + 1 = 0.
    host.step();
    EXPECT_NEAR(joystick->horizontal(), c.axes.x, 1e-5);
    EXPECT_NEAR(joystick->vertical(), c.axes.y, 1e-5);
    for (SDL_Keycode sym : c.keys) {
      push(key(SDL_KEYUP, sym));
    }
    host.step();
    // Letting go gives exactly zero, with no remainder of the last direction, so an exact
    // comparison will do.
    EXPECT_EQ(joystick->direction(), (Vec2{}));
  }
}

TEST_F(InputSdlTest, QuittingAndClosingTheWindowAskTheDeviceToQuit) {
  const SDL_Event cases[] = {quitEvent(), windowEvent(windowId(), SDL_WINDOWEVENT_CLOSE)};
  for (const SDL_Event& event : cases) {
    SCOPED_TRACE(event.type == SDL_QUIT ? "quit" : "window closed");
    // A new Device for each case, so that the first case's request cannot make the second pass.
    Device device(host.settings(), host.dataFolder());
    // Declared after the device, so it is destroyed before the device it refers to.
    ScopedService<Device> installed(device);
    push(event);
    // Queuing the event changes nothing yet; the request is made when the host steps.
    EXPECT_FALSE(device.quitRequested());
    host.step();
    EXPECT_TRUE(device.quitRequested());
  }
}

TEST_F(InputSdlTest, TheWindowLosingAndRegainingFocusSendsTheHostToTheBackgroundAndBack) {
  push(windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_LOST));
  host.step();
  EXPECT_TRUE(host.host().inBackground());
  // Other window events must leave the host in the background. Only the focus coming back ends it.
  push(windowEvent(windowId(), SDL_WINDOWEVENT_RESIZED));
  push(windowEvent(windowId(), SDL_WINDOWEVENT_EXPOSED));
  host.step();
  EXPECT_TRUE(host.host().inBackground());
  // Losing focus is not a request to quit, although it arrives as the same SDL event type as
  // closing the window.
  EXPECT_FALSE(host.device().quitRequested());
  push(windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_GAINED));
  host.step();
  EXPECT_FALSE(host.host().inBackground());
}

}  // namespace
}  // namespace orb::test
