#pragma once

#include "platform/physics/Collider.h"

namespace orb {

// A sphere; its radius is scaled by the largest axis of the lossy scale.
class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  // Metres [Limit: >= 0]. Default 0.5.
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  Vec3 worldExtents(Quat rotation, Vec3 scale) const override;

 private:
  float scaledRadius(Vec3 scale) const;

  float radius_ = 0.5f;
};

}  // namespace orb
