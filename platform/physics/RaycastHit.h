#pragma once

#include "platform/core/Math.h"

namespace orb {

class Collider;
class GameObject;

// What a ray cast found.
struct RaycastHit {
  float distance = 0;  // metres from the origin along the ray
  Vec3 point{};        // world
  Vec3 normal{};       // unit surface normal at `point`
  Collider* collider = nullptr;
  GameObject* gameObject() const;  // the collider's object, or null
};

}  // namespace orb
