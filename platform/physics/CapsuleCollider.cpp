/*
 * Turns a radius and a total height into a Bullet capsule and its world bounds, both through the
 * same two scaled measures. The setters clamp negatives to zero and report the change through
 * `shapeChanged`.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace orb {

void CapsuleCollider::setRadius(float r) {
  radius_ = std::max(0.0f, r);
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = std::max(0.0f, h);
  shapeChanged();
}

float CapsuleCollider::scaledRadius(Vec3 scale) const {
  return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

float CapsuleCollider::scaledHalfCylinder(Vec3 scale) const {
  // Height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5.
  return std::max(0.0f, height_ * std::fabs(scale.y) * 0.5f - scaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  return std::make_unique<btCapsuleShape>(std::max(scaledRadius(scale), 1e-4f),
                                          2 * scaledHalfCylinder(scale));
}

Vec3 CapsuleCollider::worldExtents(Quat rotation, Vec3 scale) const {
  const Vec3 axis = rotation * Vec3{0, scaledHalfCylinder(scale), 0};
  const float r = scaledRadius(scale);
  // The segment between the cap centres, widened by the radius on each axis.
  return Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} + Vec3{r, r, r};
}

}  // namespace orb
