#pragma once

#include "platform/core/Math.h"

namespace orb {

// An axis-aligned solid box that navigation is built from: a floor or a wall.
struct NavMeshBox {
  Vec3 center;
  Vec3 extents;  // half sizes [Limit: >= 0]
};

}  // namespace orb
