/*
 * Adds the gap measured at start to the player's position each frame, leaving rotation alone.
 */
#include "game/CameraController.h"

#include "platform/core/GameObject.h"

void CameraController::start() {
  offset = transform().position() - player->transform().position();
}

void CameraController::lateUpdate() {
  transform().setPosition(player->transform().position() + offset);
}
