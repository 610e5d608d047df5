#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {
class ThirdPersonCharacter;
class GameObject;
}  // namespace orb

// Steers the heroine from the "Movement" joystick: every physics step the stick's axes become a
// move vector relative to the main camera (pushing up walks away from the camera along the
// ground) that goes to the third-person character motor on the same object.
class PlayerUserControl : public orb::Behaviour {
 public:
  // The heroine's motor, found on this object at start.
  orb::Ref<orb::ThirdPersonCharacter> m_Character;
  // The main camera's object, found at start; its transform gives the directions. Empty when
  // there was no main camera: moves then use the world axes.
  orb::Ref<orb::GameObject> m_Cam;
  // The camera's forward direction flattened onto the ground, unit length.
  orb::Vec3 m_CamForward{};
  // The move vector handed to the motor in the last physics step.
  orb::Vec3 m_Move{};
  // Raised by a tap on the joystick and never lowered here.
  bool m_Jump = false;

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  orb::Vec3 moveFromAxes(float h, float v);
};
