#pragma once

#include "platform/core/Behaviour.h"

// Spins a potion pickup in place about its own z axis (or its y axis) by a fixed number of
// degrees every physics step.
class RotacionPocion : public orb::Behaviour {
 public:
  // Degrees per physics step (not per second).
  int speed = 0;
  // True: about the local z axis; false: about the local y axis.
  bool z = true;

 protected:
  void fixedUpdate() override;
};
