/*
 * Turns a queue of raw events into the key, touch and stick state that stays fixed for a frame.
 * Each frame first clears the one-frame marks, then lets the sources add to the queue, then
 * applies the queue in order, so events queued between frames come before those the sources feed.
 * Keys are bit flags in an array, while touches form a short list in press order.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace orb {

Input::Input() {
  touches_.reserve(kMaxTouches);
}

void Input::addSource(InputSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
    sources_.push_back(&source);
  }
}

void Input::removeSource(InputSource& source) {
  std::erase(sources_, &source);
}

void Input::beginFrame() {
  endFrame();
  // By index, because a source that attaches another while feeding may make the vector reallocate.
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    sources_[i]->feed(*this);
  }
  for (const InputEvent& event : queued_) {
    apply(event);
  }
  queued_.clear();
}

bool Input::pointerHeld() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.ended; });
}

const Touch* Input::findTouch(int id) const {
  for (const Touch& touch : touches_) {
    if (touch.id == id) {
      return &touch;
    }
  }
  return nullptr;
}

bool Input::has(Key key, std::uint8_t flag) const {
  const auto index = static_cast<std::size_t>(key);
  return index < keys_.size() && (keys_[index] & flag) != 0;
}

void Input::endFrame() {
  for (std::uint8_t& state : keys_) {
    // Only the held bit outlives a frame; the down and up bits last for one.
    state &= kHeld;
  }
  // Lifted touches stay listed for the frame of their lift, so readers can see the end, and go
  // here.
  std::erase_if(touches_, [](const Touch& t) { return t.ended; });
  for (Touch& touch : touches_) {
    touch.began = false;
  }
  pointerPressed_ = false;
  pointerReleased_ = false;
}

void Input::apply(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::KeyDown:
      applyKey(event.key, true);
      break;
    case InputEvent::Type::KeyUp:
      applyKey(event.key, false);
      break;
    case InputEvent::Type::PointerDown:
      applyPointerDown(event.pointer, event.position);
      break;
    case InputEvent::Type::PointerMove:
      // Set even when no finger is down, so a hovering mouse still moves the pointer.
      pointerPosition_ = event.position;
      if (Touch* touch = liveTouch(event.pointer)) {
        touch->position = event.position;
      }
      break;
    case InputEvent::Type::PointerUp:
      // A lift without a live touch, such as a finger refused at the limit, changes nothing.
      if (Touch* touch = liveTouch(event.pointer)) {
        pointerPosition_ = event.position;
        touch->position = event.position;
        touch->ended = true;
        pointerReleased_ = true;
      }
      break;
    case InputEvent::Type::StickMoved:
      stick_ = {std::clamp(event.axes.x, -1.0f, 1.0f), std::clamp(event.axes.y, -1.0f, 1.0f)};
      break;
    case InputEvent::Type::QuitRequested:
      Service<Device>::get().quit();
      break;
    case InputEvent::Type::FocusLost:
      Host::current().setBackground(true);
      break;
    case InputEvent::Type::FocusGained:
      Host::current().setBackground(false);
      break;
  }
}

void Input::applyKey(Key key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  if (index >= keys_.size()) {
    return;
  }
  std::uint8_t& state = keys_[index];
  const bool held = (state & kHeld) != 0;
  // Only a change of the held bit counts, so repeats are dropped. Down then up in one frame takes
  // the flags from 0 to 3 to 6: down and up, but not held.
  if (down && !held) {
    state = static_cast<std::uint8_t>(state | kHeld | kDown);
  } else if (!down && held) {
    state = static_cast<std::uint8_t>((state & ~kHeld) | kUp);
  }
}

void Input::applyPointerDown(int pointer, Vec2 position) {
  pointerPosition_ = position;
  // A backend that reports a finger down twice has only moved it.
  if (Touch* touch = liveTouch(pointer)) {
    touch->position = position;
    return;
  }
  // A finger lifted and put down again within one frame is listed twice, lifted then new.
  if (touches_.size() >= kMaxTouches) {
    // The refused finger is never listed, so its later moves only shift pointerPosition_.
    return;
  }
  touches_.push_back({pointer, position, position, Time::unscaledTime(), true, false});
  pointerPressed_ = true;
}

Touch* Input::liveTouch(int pointer) {
  for (Touch& touch : touches_) {
    // Skipping ended touches sends later events of a reused id to the new press, not the lifted
    // one.
    if (touch.id == pointer && !touch.ended) {
      return &touch;
    }
  }
  return nullptr;
}

}  // namespace orb
