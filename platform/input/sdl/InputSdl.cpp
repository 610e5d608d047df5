/*
 * Turns what waits in SDL's event queue into events queued on Input. handle sorts an event by type
 * into a group: mouse and finger events become pointer events, keys and gamepad buttons become key
 * events, and stick motion or a removed gamepad becomes a stick move. Positions pass through
 * fractionToReference on the way. What is held down is remembered between calls in mouseDown_ and
 * the finger slots, so that a focus loss can lift it.
 */
#include "platform/input/sdl/InputSdl.h"

#include <SDL.h>

#include <optional>

#include "platform/input/Input.h"
#include "platform/input/sdl/SdlKeyMap.h"

namespace orb {
namespace {

constexpr int kMousePointer = 0;

// A point given as fractions of the window's width and height from its upper left corner.
Vec2 fractionToReference(float x, float y) {
  // SDL counts y downwards and the reference screen upwards, so a point at (0.25, 0.25) lands a
  // quarter across and three quarters of the way up.
  return {x * Input::kReferenceScreen.x, (1 - y) * Input::kReferenceScreen.y};
}

std::optional<Key> keyOfButton(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Return;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

void InputSdl::feed(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handle(input, event);
  }
}

void InputSdl::handle(Input& input, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      input.queueQuitRequest();
      break;
    case SDL_WINDOWEVENT:
      handleWindow(input, event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handleMouse(input, event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(input, event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(input, event);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      handleGamepad(input, event);
      break;
    default:
      break;
  }
}

void InputSdl::handleWindow(Input& input, const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      input.queueQuitRequest();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The lifts go in ahead of the focus loss, so the queue holds the releases before it.
      liftEverything(input);
      input.queueFocusLost();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input.queueFocusGained();
      break;
    default:
      break;
  }
}

void InputSdl::liftEverything(Input& input) {
  // SDL sends no release for a button or finger held while the window loses focus: lift them
  // here, off the screen, so the joystick centres and no button is clicked by it.
  const Vec2 offScreen{-1, -1};
  if (mouseDown_) {
    // Cleared so that mouse motion after the focus returns queues no moves until the button is
    // pressed again.
    mouseDown_ = false;
    input.queuePointerUp(kMousePointer, offScreen);
  }
  fingers_.liftAll([&](int pointer) { input.queuePointerUp(pointer, offScreen); });
}

void InputSdl::handleMouse(Input& input, const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Moves count only as part of a drag; hovering with no button down queues nothing.
    if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
      input.queuePointerMove(
          kMousePointer, windowToReference(event.motion.windowID, event.motion.x, event.motion.y));
    }
    return;
  }
  const SDL_MouseButtonEvent& button = event.button;
  // This returns before mouseDown_ is written, so releasing the right button in the middle of a
  // left drag does not end the drag.
  if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const Vec2 at = windowToReference(button.windowID, button.x, button.y);
  mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
  if (mouseDown_) {
    input.queuePointerDown(kMousePointer, at);
  } else {
    input.queuePointerUp(kMousePointer, at);
  }
}

void InputSdl::handleFinger(Input& input, const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) {
    return;
  }
  const Vec2 at = fractionToReference(finger.x, finger.y);
  if (event.type == SDL_FINGERDOWN) {
    // A finger that gets no pointer here is ignored for its whole touch: find and lift give none
    // for it too, even when another finger frees a slot meanwhile.
    if (const std::optional<int> pointer = fingers_.press(finger.touchId, finger.fingerId)) {
      input.queuePointerDown(*pointer, at);
    }
  } else if (event.type == SDL_FINGERMOTION) {
    if (const std::optional<int> pointer = fingers_.find(finger.touchId, finger.fingerId)) {
      input.queuePointerMove(*pointer, at);
    }
  } else if (const std::optional<int> pointer = fingers_.lift(finger.touchId, finger.fingerId)) {
    // A finger already lifted by a focus loss has no slot any more, so a late release from SDL
    // does not queue a second pointer up.
    input.queuePointerUp(*pointer, at);
  }
}

void InputSdl::handleKey(Input& input, const SDL_Event& event) {
  const std::optional<Key> key = keyFromSdl(event.key.keysym.sym);
  if (!key) {
    return;
  }
  if (event.type == SDL_KEYDOWN) {
    input.queueKeyDown(*key);
  } else {
    input.queueKeyUp(*key);
  }
}

void InputSdl::handleGamepad(Input& input, const SDL_Event& event) {
  // Stays empty unless the event changed a stick, so most gamepad events leave the queued stick
  // position alone.
  std::optional<Vec2> stick;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // SDL gives a device index when a gamepad is added but an instance id in the other gamepad
      // events, which is why open takes a different number from close and moveAxis.
      gamepads_.open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      stick = gamepads_.close(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      stick = gamepads_.moveAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
      break;
    default:
      // Only button presses and releases get here, since handle passes on five gamepad event types
      // and the cases above take three.
      if (const std::optional<Key> key = keyOfButton(event.cbutton.button)) {
        input.queue(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::keyDown(*key)
                                                           : InputEvent::keyUp(*key));
      }
      break;
  }
  if (stick) {
    input.queueStickMoved(*stick);
  }
}

Vec2 InputSdl::windowToReference(std::uint32_t windowId, int x, int y) {
  int width = 0;
  int height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    SDL_GetWindowSize(window, &width, &height);
  }
  // Only a size above zero replaces the remembered one, so a dead window or one without area
  // cannot cause a division by zero. In a window 800 wide, x = 200 gives the fraction 0.25.
  if (width > 0 && height > 0) {
    windowSize_ = {static_cast<float>(width), static_cast<float>(height)};
  }
  return fractionToReference(static_cast<float>(x) / windowSize_.x,
                             static_cast<float>(y) / windowSize_.y);
}

}  // namespace orb
