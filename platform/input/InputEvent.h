#pragma once

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace orb {

// One thing the player did, as a backend or a script reports it: a key, a pointer, the gamepad's
// stick, or a request of the system the game runs in (closing the window, the window losing or
// regaining focus). Pointer positions are in pixels of the reference screen (see Input).
struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    StickMoved,
    QuitRequested,
    FocusLost,
    FocusGained
  };

  Type type = Type::KeyDown;
  Key key = Key::Escape;  // key events
  int pointer = 0;        // pointer events: the finger (or 0 for the mouse)
  Vec2 position;          // pointer events
  Vec2 axes;              // stick events: where the stick now is (see Input::stick)

  static InputEvent keyDown(Key key) { return {Type::KeyDown, key, 0, {}, {}}; }
  static InputEvent keyUp(Key key) { return {Type::KeyUp, key, 0, {}, {}}; }
  static InputEvent pointerDown(int pointer, Vec2 position) {
    return {Type::PointerDown, Key::Escape, pointer, position, {}};
  }
  static InputEvent pointerMove(int pointer, Vec2 position) {
    return {Type::PointerMove, Key::Escape, pointer, position, {}};
  }
  static InputEvent pointerUp(int pointer, Vec2 position) {
    return {Type::PointerUp, Key::Escape, pointer, position, {}};
  }
  static InputEvent stickMoved(Vec2 axes) { return {Type::StickMoved, Key::Escape, 0, {}, axes}; }
  static InputEvent quitRequested() { return {Type::QuitRequested, Key::Escape, 0, {}, {}}; }
  static InputEvent focusLost() { return {Type::FocusLost, Key::Escape, 0, {}, {}}; }
  static InputEvent focusGained() { return {Type::FocusGained, Key::Escape, 0, {}, {}}; }
};

}  // namespace orb
