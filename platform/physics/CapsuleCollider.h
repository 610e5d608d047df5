#pragma once

#include "platform/physics/Collider.h"

namespace orb {

// A capsule along the local y axis. The radius is scaled by the larger of the x and z scales, the
// height by the y scale; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Metres [Limit: >= 0]. Default 0.5.
  void setRadius(float r);
  float height() const { return height_; }
  // Total height, caps included, in metres [Limit: >= 0]. Default 2.
  void setHeight(float h);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  Vec3 worldExtents(Quat rotation, Vec3 scale) const override;

 private:
  float scaledRadius(Vec3 scale) const;
  float scaledHalfCylinder(Vec3 scale) const;

  float radius_ = 0.5f;
  float height_ = 2;
};

}  // namespace orb
