/*
 * Turns each frame's touches into clicks, drags and held looks. A touch that begins is raycast to
 * fix its button and scroll view in a press record; later updates choose between holding and
 * dragging, and the lift ends in a click, a glide or nothing. The records are shared by these
 * steps, and stale ones are dropped before the touches are read. A click handler runs inside the
 * touch loop and may change this object's state.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"

namespace orb {
namespace {

// The nearest enabled `T` on `object` or above it.
template <class T>
T* handlerOf(GameObject& object) {
  // A disabled handler does not block the search: it goes on to the next component, then to the
  // parent.
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* handler = dynamic_cast<T*>(component.get());
      if (handler != nullptr && handler->alive() && handler->isActiveAndEnabled()) {
        return handler;
      }
    }
  }
  return nullptr;
}

}  // namespace

void EventSystem::onDisable() {
  for (const Press& p : presses_) {
    setHeld(p, false);
  }
  presses_.clear();
  // Another event system enabled since then stays current when this one goes off.
  if (current_.get() == this) {
    current_ = nullptr;
  }
}

void EventSystem::update() {
  const Input* input = Service<Input>::tryGet();
  if (input == nullptr || !routing()) {
    return;
  }
  forgetLostPresses();
  for (const Touch& touch : input->touches()) {
    // A click handler may have switched this event system off.
    if (!routing()) {
      return;
    }
    // A touch that begins and ends within one frame is pressed and then released in the same pass.
    if (touch.began) {
      press(touch);
    }
    follow(touch);
  }
}

void EventSystem::forgetLostPresses() {
  // A finger whose lifting this event system did not see (it was off) never clicks.
  const Input& input = Service<Input>::get();
  std::erase_if(presses_, [&](const Press& p) {
    const bool lost = input.findTouch(p.pointer) == nullptr;
    if (lost) {
      setHeld(p, false);
    }
    return lost;
  });
}

void EventSystem::press(const Touch& touch) {
  // Keeps at most one press per finger id, which the lookup in `follow` relies on.
  std::erase_if(presses_, [&](const Press& p) { return p.pointer == touch.id; });
  const UiHit hit = raycaster_.raycast(touch.pressPosition);
  if (hit.graphic == nullptr) {
    return;
  }
  GameObject& object = hit.graphic->gameObject();
  presses_.push_back({touch.id,
                      handlerOf<Button>(object),
                      handlerOf<ScrollRect>(object),
                      hit.screen,
                      touch.pressPosition,
                      false,
                      {}});
  if (ScrollRect* scroll = presses_.back().scroll.get()) {
    // Putting a finger on a gliding view halts it, even if the finger never drags.
    scroll->stopGlide();
  }
}

void EventSystem::follow(const Touch& touch) {
  auto found = std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.pointer == touch.id; });
  if (found == presses_.end()) {
    return;
  }
  Press& p = *found;
  ScrollRect* scroll = p.scroll.get();
  // Once set, dragging lasts until the lift, so bringing the finger back does not restore the
  // click. A travel of exactly 10 does not start it; 11 does, and the first drag then covers all
  // 11, because `last` still holds the press position.
  if (scroll != nullptr && !p.dragging &&
      (touch.position - touch.pressPosition).length() > kDragThreshold) {
    p.dragging = true;
  }
  if (p.dragging) {
    drag(p, touch);
  }
  setHeld(p, !touch.ended && !p.dragging && buttonAt(touch.position) == p.button.get());
  if (touch.ended) {
    // The copy and the erase come first because a click handler may disable this event system,
    // which clears the presses and would leave a reference dangling.
    const Press lifted = p;
    presses_.erase(found);
    release(lifted, touch.position);
  }
}

void EventSystem::drag(Press& press, const Touch& touch) {
  ScrollRect* scroll = press.scroll.get();
  if (scroll != nullptr && scroll->isActiveAndEnabled()) {
    const Vec2 delta = UiLayout::pointerOnScreen(touch.position, press.screen) -
                       UiLayout::pointerOnScreen(press.last, press.screen);
    scroll->scrollBy(delta);
    const double seconds = Time::unscaledDeltaTime();
    // A frame of zero length has no speed and would divide by zero. From rest, frames at a steady
    // 800 pixels a second give 400, 600, then 700.
    if (seconds > 0) {
      // Half the latest frame's speed and half the earlier ones': a jittery last frame does not
      // decide the glide alone.
      press.velocity = (press.velocity + delta * static_cast<float>(1 / seconds)) * 0.5f;
    }
  }
  // Advances even while the scroll view is disabled, so the content does not jump when it is
  // enabled again.
  press.last = touch.position;
}

void EventSystem::setHeld(const Press& press, bool held) {
  if (Button* button = press.button.get()) {
    button->held_ = held;
  }
}

void EventSystem::release(const Press& press, Vec2 position) {
  if (ScrollRect* scroll = press.scroll.get(); scroll != nullptr && press.dragging) {
    scroll->glide(press.velocity);
  }
  Button* button = press.button.get();
  // The button is looked up again where the finger lifts, so sliding off it cancels the click.
  if (press.dragging || button == nullptr || buttonAt(position) != button) {
    return;
  }
  if (button->click()) {
    selected = &button->gameObject();
  }
}

Button* EventSystem::buttonAt(Vec2 position) {
  const UiHit hit = raycaster_.raycast(position);
  return hit.graphic ? handlerOf<Button>(hit.graphic->gameObject()) : nullptr;
}

}  // namespace orb
