/*
 * Each update copies the target's x and z, so target must be set before the first one.
 */
#include "game/MiniMap.h"

#include "platform/core/GameObject.h"

void MiniMap::update() {
  const orb::Vec3 p = target->transform().position();
  transform().setPosition(orb::Vec3{p.x, kAltura, p.z});
}
