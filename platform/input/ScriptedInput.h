#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace orb {

class Input;

// Timed input for headless runs and tests: keys, fingers and joystick holds written down in
// advance and played through `Input::beginFrame`, so the game reads them exactly as it reads a
// player's. The script attaches itself to `input` for its lifetime; `input` must outlive it.
class ScriptedInput final : public InputSource {
 public:
  // When an action happens: in the frame numbered `number` (Time::frameCount(); the host's first
  // frame is 1), or in the first frame whose wall-clock time (Time::unscaledTime()) has reached
  // `seconds`, whatever the time scale. A moment already past happens in the next frame.
  struct At {
    static At frame(std::int64_t number) { return {number, 0, true}; }
    static At time(double seconds) { return {0, seconds, false}; }
    bool reached() const;

    std::int64_t frameNumber = 0;
    double seconds = 0;
    bool byFrame = true;
  };

  explicit ScriptedInput(Input& input);
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  ScriptedInput& keyDown(At when, Key key);
  ScriptedInput& keyUp(At when, Key key);
  // The key goes down at `when` and up in the following frame.
  ScriptedInput& press(At when, Key key);

  ScriptedInput& pointerDown(At when, Vec2 position, int pointer = 0);
  ScriptedInput& pointerMove(At when, Vec2 position, int pointer = 0);
  ScriptedInput& pointerUp(At when, Vec2 position, int pointer = 0);
  // The finger goes down at `when` and is lifted at the same spot in the following frame.
  ScriptedInput& tap(At when, Vec2 position, int pointer = 0);

  // The system asks the game to quit, as when the player closes the window.
  ScriptedInput& requestQuit(At when);
  // The window loses focus (the app goes to the background) or regains it.
  ScriptedInput& loseFocus(At when);
  ScriptedInput& gainFocus(At when);

  // From `from` until `until`, sets the axes of the joystick named `control` to `axes` every
  // frame in which it is active (so the hold survives the control being hidden and shown); at
  // `until` it releases the joystick.
  ScriptedInput& holdJoystick(At from, At until, Vec2 axes, std::string control = "Movement");

  // Every action has happened.
  bool finished() const { return events_.empty() && holds_.empty(); }

  void feed(Input& input) override;

 private:
  struct TimedEvent {
    At when;
    InputEvent event;
    std::optional<InputEvent> nextFrame;
    bool done = false;
  };
  struct Hold {
    At from;
    At until;
    Vec2 axes;
    std::string control;
  };

  ScriptedInput& add(At when, InputEvent event, std::optional<InputEvent> nextFrame = {});
  void feedEvents(Input& input);
  void feedHolds();

  Input& input_;
  std::vector<TimedEvent> events_;
  std::vector<Hold> holds_;
};

}  // namespace orb
