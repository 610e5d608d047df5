/*
 * Finds the object behind a hit, null once its collider is dead.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace orb {

GameObject* RaycastHit::gameObject() const {
  return collider != nullptr && collider->alive() ? &collider->gameObject() : nullptr;
}

}  // namespace orb
