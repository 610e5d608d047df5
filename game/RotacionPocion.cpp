#include "game/RotacionPocion.h"

#include "platform/core/Transform.h"

void RotacionPocion::fixedUpdate() {
  const auto degrees = static_cast<float>(speed);
  const orb::Quat spin = z ? orb::Quat::euler(0, 0, degrees) : orb::Quat::euler(0, degrees, 0);
  // Post-multiplied: about the potion's own axes, not the world's.
  transform().setLocalRotation(transform().localRotation() * spin);
}
