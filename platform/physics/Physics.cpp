/*
 * Passes ray casts to the installed PhysicsWorld and collects static bounds without needing one.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Service.h"
#include "platform/physics/PhysicsWorld.h"

namespace orb {

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  PhysicsWorld* world = Service<PhysicsWorld>::tryGet();
  // With no world installed, `hit` stays as the caller left it.
  return world != nullptr && world->raycast(origin, direction, hit, maxDistance);
}

std::vector<Collider::Bounds> Physics::staticBounds() {
  return PhysicsWorld::staticBounds();
}

}  // namespace orb
