#pragma once

#include "platform/core/Math.h"

namespace orb {

class GameObject;

// What a behaviour learns when its object starts touching another solid object.
struct Collision {
  GameObject* other = nullptr;
  Vec3 point{};
  Vec3 normal{};
  Vec3 relativeVelocity{};
};

}  // namespace orb
