/*
 * Recomputes the position from the character every frame, so a zoom only sets a flag and the next
 * update jumps straight to that framing.
 */
#include "game/CameraMovement.h"

#include "platform/core/GameObject.h"

void CameraMovement::ZoomIn() {
  normal = false;
}

void CameraMovement::ZoomOut() {
  normal = true;
}

void CameraMovement::update() {
  const orb::Vec3 p = personaje->transform().position();
  const float height = normal ? distanceY : kCloseHeight;
  const float behind = normal ? distanceZ : kCloseDistance;
  transform().setPosition(orb::Vec3{p.x, p.y + height, p.z - behind});
}
