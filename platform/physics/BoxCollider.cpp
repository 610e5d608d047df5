/*
 * Turns a box's size into a Bullet shape and into world bounds. Both take the absolute scaled
 * size, so a mirrored scale gives the same box as a plain one.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace orb {
namespace {

constexpr float kMinHalf = 1e-4f;

Vec3 absolute(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

void BoxCollider::setSize(Vec3 s) {
  size_ = {std::max(0.0f, s.x), std::max(0.0f, s.y), std::max(0.0f, s.z)};
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  const Vec3 half = absolute(Vec3::scale(size_, scale)) * 0.5f;
  // A zero size still gives a box with some thickness on that axis.
  const btVector3 h(std::max(half.x, kMinHalf), std::max(half.y, kMinHalf),
                    std::max(half.z, kMinHalf));
  auto box = std::make_unique<btBoxShape>(h);
  // NOTE: Bullet keeps the margin inside the box; a margin thicker than the box would invert it.
  box->setMargin(std::min({box->getMargin(), h.x(), h.y(), h.z()}));
  return box;
}

Vec3 BoxCollider::worldExtents(Quat rotation, Vec3 scale) const {
  const Vec3 half = absolute(Vec3::scale(size_, scale)) * 0.5f;
  // The reach of the three rotated half axes adds up: half sizes of 1 turned 45 degrees about y
  // reach about 1.41 along x and z.
  return absolute(rotation * Vec3{half.x, 0, 0}) + absolute(rotation * Vec3{0, half.y, 0}) +
         absolute(rotation * Vec3{0, 0, half.z});
}

}  // namespace orb
