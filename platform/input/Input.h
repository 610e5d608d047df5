#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace orb {

// The player's keys, pointers and gamepad stick as the game reads them, reached as
// `Service<Input>`. Main thread only.
//
// Events are queued at any time (by a backend, a script, or a test) and take effect only at the
// next `beginFrame`, which the host's input stage calls at the start of every frame, so every
// component sees the same input for the whole frame. A press and a release queued for the same
// frame both count: the key reads down and up in that frame, though not held.
//
// Pointer positions are pixels of a 1920 x 1080 reference screen with the origin at the lower
// left corner and y up; a backend scales window coordinates to it.
//
// The system's requests are applied in the same place, in order with the other events: a quit
// request calls `Service<Device>::get().quit()`, and losing or regaining focus sends the host to
// the background or back (`Host::setBackground`), whose handlers flush the preferences.
class Input {
 public:
  static constexpr Vec2 kReferenceScreen{1920, 1080};
  // Fingers beyond this many at once are ignored.
  static constexpr std::size_t kMaxTouches = 10;

  Input();

  void queue(const InputEvent& event) { queued_.push_back(event); }
  void queueKeyDown(Key key) { queue(InputEvent::keyDown(key)); }
  void queueKeyUp(Key key) { queue(InputEvent::keyUp(key)); }
  void queuePointerDown(int pointer, Vec2 position) {
    queue(InputEvent::pointerDown(pointer, position));
  }
  void queuePointerMove(int pointer, Vec2 position) {
    queue(InputEvent::pointerMove(pointer, position));
  }
  void queuePointerUp(int pointer, Vec2 position) {
    queue(InputEvent::pointerUp(pointer, position));
  }
  void queueStickMoved(Vec2 axes) { queue(InputEvent::stickMoved(axes)); }
  void queueQuitRequest() { queue(InputEvent::quitRequested()); }
  void queueFocusLost() { queue(InputEvent::focusLost()); }
  void queueFocusGained() { queue(InputEvent::focusGained()); }

  // Attaches a source that `beginFrame` asks for events; it must stay alive until removed.
  // Sources are asked in the order attached; attaching one twice has no effect.
  void addSource(InputSource& source);
  void removeSource(InputSource& source);

  // Starts a frame: ends the previous frame's presses and releases, drops lifted touches, asks
  // each source for its events, then applies every queued event in order.
  void beginFrame();

  // The key is down now (pressed in an earlier frame or this one and not released since).
  bool getKey(Key key) const { return has(key, kHeld); }
  // The key went down this frame. A key held down and reported down again (a backend's key
  // repeat) does not go down again.
  bool getKeyDown(Key key) const { return has(key, kDown); }
  // The key was released this frame.
  bool getKeyUp(Key key) const { return has(key, kUp); }
  // The device back key was pressed this frame: once per press of Escape.
  bool backPressed() const { return getKeyDown(Key::Escape); }

  // The gamepad's analog stick where it was last reported, each axis in -1..1 (x right, y up;
  // reported values beyond are clamped); centred until one is reported. A backend reports a stick
  // inside its dead zone as centred.
  Vec2 stick() const { return stick_; }

  // Where the latest pointer event of any finger happened.
  Vec2 pointerPosition() const { return pointerPosition_; }
  // Some finger went down this frame.
  bool pointerPressed() const { return pointerPressed_; }
  // Some finger is down now.
  bool pointerHeld() const;
  // Some finger was lifted this frame.
  bool pointerReleased() const { return pointerReleased_; }

  // The fingers of this frame: those down now and those lifted this frame, in the order they
  // went down.
  std::span<const Touch> touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The finger `id` of this frame, or null. A finger lifted and put down again within one frame
  // is listed twice; this finds the lifted one.
  const Touch* findTouch(int id) const;

 private:
  static constexpr std::uint8_t kHeld = 1;
  static constexpr std::uint8_t kDown = 2;
  static constexpr std::uint8_t kUp = 4;

  bool has(Key key, std::uint8_t flag) const;
  void endFrame();
  void apply(const InputEvent& event);
  void applyKey(Key key, bool down);
  void applyPointerDown(int pointer, Vec2 position);
  Touch* liveTouch(int pointer);

  std::array<std::uint8_t, kKeyCount> keys_{};
  std::vector<InputEvent> queued_;
  std::vector<Touch> touches_;
  std::vector<InputSource*> sources_;
  Vec2 pointerPosition_;
  Vec2 stick_;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
};

}  // namespace orb
