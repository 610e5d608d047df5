#pragma once

#include "platform/physics/Collider.h"

namespace orb {

// A box of `size` (local axes, before scaling), centred on `center`.
class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  // Metres [Limit: each >= 0]. Default (1, 1, 1).
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  Vec3 worldExtents(Quat rotation, Vec3 scale) const override;

 private:
  Vec3 size_ = Vec3::one();
};

}  // namespace orb
