#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/input/sdl/SdlFingers.h"
#include "platform/input/sdl/SdlGamepads.h"

union SDL_Event;

namespace orb {

// The input of the window build: the one pump of SDL's event queue, which `feed` drains each
// frame, turning SDL's events into the game's. Modules that need other SDL events watch for them
// (SDL_AddEventWatch) instead of polling. State is followed from the events alone, never from
// SDL's keyboard, touch or gamepad state, so events pushed by a test count as real ones.
//
// - Touch fingers are pointers 1 to Input::kMaxTouches (see SdlFingers); the mouse is pointer 0,
//   down while its left button is. Mouse events SDL makes from touch, and finger events it makes
//   from the mouse, are ignored so that nothing counts twice.
// - Keys map to the game's (see keyFromSdl); key repeats come through as further presses.
// - A gamepad's A is Return (confirm), its B Escape (back), and its left stick `Input::stick`.
// - SDL_QUIT and a window closing request quit; a window losing or gaining keyboard focus is
//   focus lost or gained.
//
// Positions are scaled from the event's window to the reference screen with y flipped (fingers
// come as fractions of the window already); a mouse event that names no live window uses the size
// of the last window seen (the reference screen before any).
//
// SDL's events subsystem must be initialised while the source lives (it initialises the
// game-controller subsystem itself). Attach it with `Input::addSource`; it must stay alive while
// attached.
class InputSdl final : public InputSource {
 public:
  InputSdl() = default;
  InputSdl(const InputSdl&) = delete;
  InputSdl& operator=(const InputSdl&) = delete;

  void feed(Input& input) override;

 private:
  void handle(Input& input, const SDL_Event& event);
  void handleWindow(Input& input, const SDL_Event& event);
  void liftEverything(Input& input);
  void handleMouse(Input& input, const SDL_Event& event);
  void handleFinger(Input& input, const SDL_Event& event);
  void handleKey(Input& input, const SDL_Event& event);
  void handleGamepad(Input& input, const SDL_Event& event);
  // A point of the window `windowId` given in its coordinates, in reference pixels.
  Vec2 windowToReference(std::uint32_t windowId, int x, int y);

  SdlFingers fingers_;
  SdlGamepads gamepads_;
  Vec2 windowSize_ = Input::kReferenceScreen;
  bool mouseDown_ = false;
};

}  // namespace orb
