/*
 * Builds the Bullet sphere and the world half-extents from one scaled radius: 0.5 under the scale
 * (1, -3, 2) gives 1.5 for both.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace orb {

void SphereCollider::setRadius(float r) {
  radius_ = std::max(0.0f, r);
  shapeChanged();
}

float SphereCollider::scaledRadius(Vec3 scale) const {
  return radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  // The floor keeps the shape's radius positive when the radius or the scale is zero.
  return std::make_unique<btSphereShape>(std::max(scaledRadius(scale), 1e-4f));
}

Vec3 SphereCollider::worldExtents(Quat /*rotation*/, Vec3 scale) const {
  const float r = scaledRadius(scale);
  return {r, r, r};
}

}  // namespace orb
