#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class Rigidbody;
}  // namespace orb

// A force-based mover: every physics step pushes the rigid body on its object along the world's
// x and z axes in proportion to the "Movement" joystick's deflection.
class PlayerController : public orb::Behaviour {
 public:
  // The rigid body on the same object, found at creation.
  orb::Ref<orb::Rigidbody> rb;
  // Force per unit of joystick deflection.
  float speed = 0;

 protected:
  void awake() override;
  void fixedUpdate() override;
};
