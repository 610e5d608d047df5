/*
 * Gathers joystick and key input and passes it to the character motor once per physics step. start
 * looks up the camera and the motor, update watches for taps, and fixedUpdate builds the move
 * vector through moveFromAxes and sends it on with the crouch and jump flags.
 */
#include "game/PlayerUserControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/render/Camera.h"

namespace {

bool crouchHeld() {
  // tryGet lets the heroine move without an input service; crouch then reads as not held.
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  return input != nullptr && input->getKey(orb::Key::C);
}

}  // namespace

void PlayerUserControl::start() {
  if (orb::Camera* camera = orb::Camera::main()) {
    m_Cam = &camera->gameObject();
  } else {
    orb::Log::warning(
        "PlayerUserControl: no main camera found; the heroine moves along the world axes");
  }
  m_Character = getComponent<orb::ThirdPersonCharacter>();
  if (!m_Character) {
    orb::Log::error("PlayerUserControl: '" + gameObject().name() +
                    "' has no third-person character to move");
  }
}

void PlayerUserControl::update() {
  // Taps are looked for in every frame and kept in m_Jump, because a frame may pass without a
  // physics step to use them.
  if (!m_Jump) {
    orb::Joystick* stick = orb::Joystick::find("Movement");
    m_Jump = stick != nullptr && stick->tapped();
  }
}

void PlayerUserControl::fixedUpdate() {
  orb::Joystick* stick = orb::Joystick::find("Movement");
  const float h = stick != nullptr ? stick->horizontal() : 0.0f;
  const float v = stick != nullptr ? stick->vertical() : 0.0f;
  const bool crouch = crouchHeld();
  m_Move = moveFromAxes(h, v);
  if (orb::ThirdPersonCharacter* motor = m_Character.get()) {
    motor->move(m_Move, crouch, m_Jump);
  }
}

orb::Vec3 PlayerUserControl::moveFromAxes(float h, float v) {
  if (orb::GameObject* camera = m_Cam.get()) {
    const orb::Transform& view = camera->transform();
    const orb::Vec3 forward = view.forward();
    // Dropping y keeps a tilted camera from steering her into the ground or the air. Normalising
    // afterwards restores the length lost to the tilt, so the same push gives the same move at
    // different tilts.
    m_CamForward = orb::Vec3{forward.x, 0, forward.z}.normalized();
    return v * m_CamForward + h * view.right();
  }
  return v * orb::Vec3::forward() + h * orb::Vec3::right();
}
