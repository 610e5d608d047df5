/*
 * Plays a list of timed actions into the game each time Input asks its sources for events. Key,
 * pointer and system actions go through the input queue, whereas joystick holds act directly on
 * the Joystick found by name. An entry is removed once played, or once its hold is over, so empty
 * lists mean the script has finished.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

namespace orb {

bool ScriptedInput::At::reached() const {
  // The tolerance keeps a moment on an exact sum of frame times from slipping a frame.
  return byFrame ? Time::frameCount() >= frameNumber : Time::unscaledTime() >= seconds - 1e-9;
}

ScriptedInput::ScriptedInput(Input& input) : input_(input) {
  input_.addSource(*this);
}

ScriptedInput::~ScriptedInput() {
  // Input keeps a plain pointer to the script, which must not outlive it.
  input_.removeSource(*this);
}

ScriptedInput& ScriptedInput::keyDown(At when, Key key) {
  return add(when, InputEvent::keyDown(key));
}

ScriptedInput& ScriptedInput::keyUp(At when, Key key) {
  return add(when, InputEvent::keyUp(key));
}

ScriptedInput& ScriptedInput::press(At when, Key key) {
  return add(when, InputEvent::keyDown(key), InputEvent::keyUp(key));
}

ScriptedInput& ScriptedInput::pointerDown(At when, Vec2 position, int pointer) {
  return add(when, InputEvent::pointerDown(pointer, position));
}

ScriptedInput& ScriptedInput::pointerMove(At when, Vec2 position, int pointer) {
  return add(when, InputEvent::pointerMove(pointer, position));
}

ScriptedInput& ScriptedInput::pointerUp(At when, Vec2 position, int pointer) {
  return add(when, InputEvent::pointerUp(pointer, position));
}

ScriptedInput& ScriptedInput::tap(At when, Vec2 position, int pointer) {
  return add(when, InputEvent::pointerDown(pointer, position),
             InputEvent::pointerUp(pointer, position));
}

ScriptedInput& ScriptedInput::requestQuit(At when) {
  return add(when, InputEvent::quitRequested());
}

ScriptedInput& ScriptedInput::loseFocus(At when) {
  return add(when, InputEvent::focusLost());
}

ScriptedInput& ScriptedInput::gainFocus(At when) {
  return add(when, InputEvent::focusGained());
}

ScriptedInput& ScriptedInput::holdJoystick(At from, At until, Vec2 axes, std::string control) {
  // A hold is kept apart from the events because it acts again in every frame of its span.
  holds_.push_back({from, until, axes, std::move(control)});
  return *this;
}

void ScriptedInput::feed(Input& input) {
  feedEvents(input);
  feedHolds();
}

ScriptedInput& ScriptedInput::add(At when, InputEvent event, std::optional<InputEvent> nextFrame) {
  events_.push_back({when, event, nextFrame});
  return *this;
}

void ScriptedInput::feedEvents(Input& input) {
  // By index: a follow-up added here belongs to a later frame and is only looked at then.
  const std::size_t count = events_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!events_[i].when.reached()) {
      continue;
    }
    // Only marked here, since erasing inside the loop would shift the entries still to be visited.
    // Entries due together are queued in the order they were added, not by their times.
    events_[i].done = true;
    input.queue(events_[i].event);
    if (const std::optional<InputEvent> next = events_[i].nextFrame) {
      // Counted from the frame in which the first event really played: a press due at 2 seconds
      // and played in frame 121 is released in frame 122.
      add(At::frame(Time::frameCount() + 1), *next);
    }
  }
  std::erase_if(events_, [](const TimedEvent& e) { return e.done; });
}

void ScriptedInput::feedHolds() {
  std::erase_if(holds_, [](const Hold& hold) {
    if (!hold.from.reached()) {
      return false;
    }
    // Looked up afresh each frame, because a hidden joystick is not found and may be back later.
    Joystick* joystick = Joystick::find(hold.control);
    // A hold from frame 10 until frame 15 sets the axes in frames 10 to 14 and releases in 15.
    const bool over = hold.until.reached();
    if (joystick != nullptr && over) {
      joystick->release();
    } else if (joystick != nullptr) {
      joystick->setAxes(hold.axes.x, hold.axes.y);
    }
    // The hold is dropped at its end even if the joystick is hidden then; disabling it has already
    // centred the axes.
    return over;
  });
}

}  // namespace orb
