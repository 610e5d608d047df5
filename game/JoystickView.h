#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/input/Joystick.h"
#include "platform/ui/RectTransform.h"

// Draws the on-screen joystick where the player sees it: the base (this object's rectangle) sits
// where the thumb went down while a finger holds the stick, and otherwise rests inside the touch
// area on the joystick's side; the knob sits off the base's centre by the stick's deflection. Lays
// out after every update, so it shows the axes the game read this frame. The base is anchored at
// its canvas's lower left corner.
class JoystickView : public orb::Behaviour {
 public:
  // The stick it shows, and the knob's rectangle, a child of this object.
  orb::Ref<orb::Joystick> stick;
  orb::Ref<orb::RectTransform> knob;

  // The base's side and the knob's, in reference pixels of the input screen's height (so both
  // stay round on any screen); the knob travels up to the stick's full deflection.
  static constexpr float kBaseSize = 2 * orb::Joystick::kDragRadius;
  static constexpr float kKnobSize = 0.8f * orb::Joystick::kDragRadius;
  // Where the base rests, from the screen's lower corner on the joystick's side (reference pixels
  // of the height, like the sizes).
  static constexpr orb::Vec2 kRestOffset{260, 240};

 protected:
  void awake() override;
  void lateUpdate() override;
};
