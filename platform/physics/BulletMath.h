#pragma once

#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"

namespace orb {

// Vectors across the Bullet boundary.
inline btVector3 toBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}

inline Vec3 fromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

}  // namespace orb
