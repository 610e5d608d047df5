#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRaycaster.h"

namespace orb {

struct Touch;

// Routes the player's pointer presses to widgets. The one enabled last is current until it is
// disabled, and only the current one routes; without one the player cannot press anything
// (tests and the autopilot may call `Button::click` directly).
//
// Every frame, in its update, the current one takes the fingers of `Service<Input>`. A finger goes
// down on the topmost widget under it (see UiRaycaster); the nearest enabled button on that widget
// or above it takes the press, and the nearest enabled scroll view the drag. Lifting the finger
// over the same button clicks it (`Button::click`, which ignores a button that is not
// interactable). A finger that travels more than kDragThreshold from where it went down, on a
// scroll view, drags it instead: the content follows the finger from the press on
// (ScrollRect::scrollBy), and the button is not clicked; when the finger lifts, the content
// glides on at the finger's last speed (ScrollRect::glide). A button shows pressed while the
// finger that went down on it is over it and not dragging.
class EventSystem : public Behaviour {
 public:
  // Input reference pixels (see Input) a finger may travel and still click.
  static constexpr float kDragThreshold = 10;

  static EventSystem* current() { return current_.get(); }

  // The object of the button last clicked through this event system.
  Ref<GameObject> selected;

 protected:
  void onEnable() override { current_ = this; }
  void onDisable() override;
  void update() override;

 private:
  struct Press {
    int pointer = 0;
    Ref<Button> button;
    Ref<ScrollRect> scroll;
    Vec2 screen;  // the size of the screen the pressed widget is drawn on
    Vec2 last;    // where the finger went down, then where the drag last moved the content
    bool dragging = false;
    Vec2 velocity;  // of the drag, screen pixels a second, smoothed over the last frames
  };

  bool routing() const { return current() == this && isActiveAndEnabled(); }
  void forgetLostPresses();
  void press(const Touch& touch);
  void follow(const Touch& touch);
  void drag(Press& press, const Touch& touch);
  void release(const Press& press, Vec2 position);
  static void setHeld(const Press& press, bool held);
  Button* buttonAt(Vec2 position);

  static inline Ref<EventSystem> current_;
  std::vector<Press> presses_;
  UiRaycaster raycaster_;
};

}  // namespace orb
