/*
 * Pushes the body found in awake by the stick's axes in each physics step; a missing stick counts
 * as centred and gives zero force.
 */
#include "game/PlayerController.h"

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"

void PlayerController::awake() {
  rb = getComponent<orb::Rigidbody>();
}

void PlayerController::fixedUpdate() {
  orb::Joystick* stick = orb::Joystick::find("Movement");
  const float h = stick != nullptr ? stick->horizontal() : 0.0f;
  const float v = stick != nullptr ? stick->vertical() : 0.0f;
  rb->addForce(orb::Vec3{h * speed, 0, v * speed});
}
