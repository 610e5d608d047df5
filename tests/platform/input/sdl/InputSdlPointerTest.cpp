/*
 * Drives SDL finger and mouse events through the SDL queue and checks the touches that Input
 * reports after a step. Small builders fill in an SDL_Event, the fixture's push() queues it, and
 * host.step() runs the frame in which it takes effect. Fingers become pointers numbered from 1 and
 * the mouse is pointer 0. Positions come out on a 1920 by 1080 reference screen whose y runs
 * upward, while SDL's y runs downward. Input keeps its state between steps, so the order of pushes
 * and steps within a test matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/input/sdl/SdlFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The touch device that finger() uses unless a test names another.
constexpr SDL_TouchID kScreen = 7;

// A finger event at fractions of the window from its upper left corner.
SDL_Event finger(std::uint32_t type, SDL_FingerID id, float x, float y,
                 SDL_TouchID device = kScreen) {
  SDL_Event event{};
  // SDL_Event is a union whose members share their leading type field, so setting it here also
  // sets event.type, which SDL dispatches on.
  event.tfinger.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = 1;
  return event;
}

// Here x and y are window pixels from the upper left corner, not fractions as in finger(). The
// mouse argument lets a test pass SDL_TOUCH_MOUSEID to stand for a mouse event that SDL made from
// a touch.
SDL_Event mouseButton(std::uint32_t type, std::uint32_t window, int x, int y,
                      std::uint8_t button = SDL_BUTTON_LEFT, std::uint32_t mouse = 0) {
  SDL_Event event{};
  event.button.type = type;
  event.button.windowID = window;
  event.button.which = mouse;
  event.button.button = button;
  // SDL reports a press both in the type and in the state, so the two are kept in agreement.
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The button mask in motion.state is not filled in, so a drag in these tests has to follow from
// the button event pushed before it.
SDL_Event mouseMotion(std::uint32_t window, int x, int y, std::uint32_t mouse = 0) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.which = mouse;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Keeps the order of input.touches(), so comparing with ElementsAre checks the order of the
// touches as well as their ids.
std::vector<int> touchIds(const Input& input) {
  std::vector<int> ids;
  for (const Touch& touch : input.touches()) {
    ids.push_back(touch.id);
  }
  return ids;
}

using InputSdlPointerTest = SdlFixture;

TEST_F(InputSdlPointerTest, TwoFingersAtOnceAreSmallPointersOfTheirOwnInReferencePixels) {
  // SDL's large finger ids are mapped to the lowest free pointers. The fraction 0.25, 0.25 becomes
  // x = 0.25 * 1920 = 480 and y = (1 - 0.25) * 1080 = 810.
  push(finger(SDL_FINGERDOWN, 90001, 0.25f, 0.25f));
  push(finger(SDL_FINGERDOWN, 90002, 0.75f, 0.5f));
  host.step();
  // An ASSERT, because findTouch() gives null for a pointer that is not there and the next lines
  // dereference its result.
  ASSERT_THAT(touchIds(input()), ElementsAre(1, 2));
  EXPECT_EQ(input().findTouch(1)->position, (Vec2{480, 810}));
  EXPECT_EQ(input().findTouch(2)->position, (Vec2{1440, 540}));
  EXPECT_TRUE(input().findTouch(1)->began && input().findTouch(2)->began);

  // The lift also carries a position, and the ended touch takes it: 0.3 * 1920 = 576. The touch
  // stays listed for this one frame so that the game can see it end.
  push(finger(SDL_FINGERUP, 90001, 0.3f, 0.25f));
  push(finger(SDL_FINGERMOTION, 90002, 0.5f, 1.0f));
  host.step();
  ASSERT_THAT(touchIds(input()), ElementsAre(1, 2));
  EXPECT_TRUE(input().findTouch(1)->ended);
  EXPECT_EQ(input().findTouch(1)->position, (Vec2{576, 810}));
  EXPECT_FALSE(input().findTouch(2)->ended);
  EXPECT_EQ(input().findTouch(2)->position, (Vec2{960, 0}));

  host.step();
  EXPECT_THAT(touchIds(input()), ElementsAre(2));
  EXPECT_TRUE(input().pointerHeld());

  // The lifted finger's pointer is free again for the next one.
  push(finger(SDL_FINGERDOWN, 90003, 0.125f, 0.875f));
  host.step();
  // The new finger takes the freed id 1 but goes to the end of the list, behind the older touch 2.
  EXPECT_THAT(touchIds(input()), ElementsAre(2, 1));
  EXPECT_EQ(input().findTouch(1)->pressPosition, (Vec2{240, 135}));
}

// SDL finger ids are unique only within a device, so a finger has to be looked up by device and id
// together. With the id alone, the second press would be taken for the first finger.
TEST_F(InputSdlPointerTest, FingersOfTwoTouchDevicesWithTheSameIdAreApart) {
  push(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, 1));
  push(finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f, 2));
  host.step();
  EXPECT_THAT(touchIds(input()), ElementsAre(1, 2));
  push(finger(SDL_FINGERUP, 5, 0.9f, 0.9f, 2));
  // The first step shows the lifted touch as ended and the second drops it from the list.
  host.step(2);
  EXPECT_THAT(touchIds(input()), ElementsAre(1));
}

TEST_F(InputSdlPointerTest, FingersBeyondTheLimitAndEventsOfFingersNotDownAreIgnored) {
  const int limit = static_cast<int>(Input::kMaxTouches);
  // The loop runs one past the limit, so the finger with id 100 + limit finds no free pointer.
  for (int i = 0; i <= limit; ++i) {
    push(finger(SDL_FINGERDOWN, 100 + i, 0.05f * static_cast<float>(i), 0.5f));
  }
  push(finger(SDL_FINGERMOTION, 999, 0.5f, 0.5f));
  host.step();
  ASSERT_EQ(input().touchCount(), limit);
  EXPECT_EQ(input().touches().back().id, limit);
  // Pointer 0 belongs to the mouse and is not lent to a finger even when the others are taken.
  EXPECT_EQ(input().findTouch(0), nullptr);

  // The finger left out is still unknown when it moves or lifts.
  push(finger(SDL_FINGERMOTION, 100 + limit, 0.9f, 0.9f));
  push(finger(SDL_FINGERUP, 100 + limit, 0.9f, 0.9f));
  host.step();
  EXPECT_EQ(input().touchCount(), limit);
  EXPECT_FALSE(input().pointerReleased());
}

TEST_F(InputSdlPointerTest, TheMouseDragsAsPointerZeroWhileItsLeftButtonIsDown) {
  push(mouseMotion(windowId(), 10, 10));  // hovering is no touch
  push(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), 100, 100, SDL_BUTTON_RIGHT));
  host.step();
  EXPECT_EQ(input().touchCount(), 0);

  push(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), 240, 135));
  host.step();
  ASSERT_THAT(touchIds(input()), ElementsAre(0));
  EXPECT_TRUE(input().pointerPressed());
  EXPECT_EQ(input().findTouch(0)->pressPosition, (Vec2{480, 810}));

  push(mouseMotion(windowId(), 480, 405));
  host.step();
  EXPECT_EQ(input().findTouch(0)->position, (Vec2{960, 270}));
  EXPECT_TRUE(input().pointerHeld());

  // The release comes at another place than the last motion, and the ended touch takes the
  // release's place: 720 * 2 = 1440, and window y 0 is the top, 1080.
  push(mouseButton(SDL_MOUSEBUTTONUP, windowId(), 720, 0));
  host.step();
  EXPECT_TRUE(input().pointerReleased());
  EXPECT_EQ(input().findTouch(0)->position, (Vec2{1440, 1080}));

  push(mouseMotion(windowId(), 30, 30));
  host.step();
  EXPECT_EQ(input().touchCount(), 0);
  // Hovering at 30, 30 does not move the pointer, which keeps the place of the last release.
  EXPECT_EQ(input().pointerPosition(), (Vec2{1440, 1080}));
}

TEST_F(InputSdlPointerTest, AMouseEventOfNoLiveWindowUsesTheLastWindowSeen) {
  // The fixture makes a single window, and this id is not its id.
  const std::uint32_t noWindow = windowId() + 100;
  // With no window size known, the pixels count as reference pixels: x stays 480 and y is 1080 -
  // 270 = 810.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, noWindow, 480, 270));
  host.step();
  EXPECT_EQ(input().pointerPosition(), (Vec2{480, 810}));  // the reference screen before any

  // The button is still down, so this motion drags pointer 0. The 960 by 540 window now gives a
  // scale of 2.
  push(mouseMotion(windowId(), 480, 270));
  host.step();
  EXPECT_EQ(input().pointerPosition(), (Vec2{960, 540}));

  // The scale of 2 stays in use for the unknown window: 240 * 2 = 480 and 1080 - 270 * 2 = 540.
  push(mouseMotion(noWindow, 240, 270));
  host.step();
  EXPECT_EQ(input().pointerPosition(), (Vec2{480, 540}));
}

// SDL can mirror touches as mouse events and the mouse as touches, marking them with
// SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID. Counting both would turn one press into two pointers.
TEST_F(InputSdlPointerTest, EventsSdlMakesOfOneDeviceForTheOtherCountOnce) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<int> touches;
  };
  const std::uint32_t window = windowId();
  const Case cases[] = {
      {"mouse events made from a finger",
       {finger(SDL_FINGERDOWN, 41, 0.5f, 0.5f),
        mouseButton(SDL_MOUSEBUTTONDOWN, window, 480, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        mouseMotion(window, 500, 270, SDL_TOUCH_MOUSEID)},
       {1}},
      {"finger events made from the mouse",
       {mouseButton(SDL_MOUSEBUTTONDOWN, window, 480, 270),
        finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERMOTION, 0, 0.6f, 0.5f, SDL_MOUSE_TOUCHID)},
       {0}},
      {"only made events",
       {mouseButton(SDL_MOUSEBUTTONDOWN, window, 480, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const SDL_Event& event : c.events) {
      push(event);
    }
    host.step();
    EXPECT_EQ(touchIds(input()), c.touches);
    // The last case leaves no touch, so there is no element 0 to look at. In the others the
    // mirrored motion to 500 or 0.6 must not shift the real pointer from the middle.
    if (!c.touches.empty()) {
      EXPECT_EQ(input().touches()[0].position, (Vec2{960, 540}));
    }
    // Both devices are released whatever the case pressed, since a release of something not down
    // is ignored. The cases share one host, so the next must start with nothing held.
    push(finger(SDL_FINGERUP, 41, 0.5f, 0.5f));
    push(mouseButton(SDL_MOUSEBUTTONUP, window, 480, 270));
    host.step(2);
    EXPECT_THAT(touchIds(input()), IsEmpty());
  }
}

TEST_F(InputSdlPointerTest, LosingFocusLiftsWhatIsHeldOffTheScreen) {
  // SDL sends no release for what was held when the window lost focus.
  push(finger(SDL_FINGERDOWN, 11, 0.8f, 0.8f));
  // One finger and the mouse are held together, so the loss of focus has to end pointers of both
  // kinds.
  push(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), 100, 100));
  host.step();
  ASSERT_EQ(input().touchCount(), 2);
  SDL_Event lost{};
  lost.window.type = SDL_WINDOWEVENT;
  lost.window.windowID = windowId();
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(lost);
  host.step();
  EXPECT_TRUE(input().pointerReleased());
  for (const Touch& touch : input().touches()) {
    EXPECT_TRUE(touch.ended);
    // A release over a button could count as a click, so the lift is placed at a negative x.
    EXPECT_LT(touch.position.x, 0) << "lifted off the screen, over no button";
  }
  host.step();
  EXPECT_EQ(input().touchCount(), 0);
  // Coming back, the next press is a new one.
  push(mouseButton(SDL_MOUSEBUTTONUP, windowId(), 100, 100));
  host.step();
  EXPECT_FALSE(input().pointerReleased()) << "the late release was already counted";
}

}  // namespace
}  // namespace orb::test
