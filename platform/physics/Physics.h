#pragma once

#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace orb {

// Queries on the physics world. Ray casts ask the installed PhysicsWorld (none installed: no hit)
// and see the colliders as they stood at its last step; a ray that starts inside a collider does
// not hit that collider. The static bounds read the colliders as they stand now, so a maze made
// this frame can be navigated at once.
struct Physics {
  // Closest non-trigger hit along the ray; infinite length by default.
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  // World bounds of every enabled, non-trigger collider on an active object that has no rigid
  // body at all (the maze's walls and floor; moving bodies, kinematic ones included, are left
  // out): what navigation is built from.
  static std::vector<Collider::Bounds> staticBounds();
};

}  // namespace orb
