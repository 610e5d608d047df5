#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

class btCollisionShape;

namespace orb {

class ColliderBody;
class Rigidbody;

// The shape of an object for the physics world (abstract; see BoxCollider, SphereCollider,
// CapsuleCollider). Colliders follow their object's world transform and lossy scale at every
// physics step: an object whose scale changes gets a shape of the new size at the next step.
// Colliders on inactive objects, or disabled, take no part. A trigger is touched but not solid:
// it reports trigger enters and is never hit by rays.
//
// A physics step looks only at the colliders that may need it: those whose transform, settings
// or activity changed since, and those that carry or follow a rigid body.
class Collider : public Component, private TransformWatcher {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Offset of the shape from the object's origin, in local axes, scaled by the lossy scale.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  // Sliding friction against other colliders [Limit: >= 0]. Default 0.5; the walking capsule of
  // the character motor uses 0 so that it slides along walls.
  float friction() const { return friction_; }
  void setFriction(float f);
  // The rigid body of this object or of the nearest parent that has one, or null.
  Rigidbody* attachedRigidbody() const;

  // World-space axis-aligned bounds of the collider as it stands now.
  struct Bounds {
    Vec3 center;
    Vec3 extents;
  };
  Bounds bounds() const;

  // True when the collider takes part in the physics world: alive, enabled, on an active object.
  bool participates() const;
  // World position of the shape's center: the object's position plus its rotated, scaled center.
  Vec3 worldCenter() const;

  // Every collider that exists now, in creation order.
  static const std::vector<Collider*>& all();
  // Makes the next physics step look at every collider (a new rigid body changes what the
  // colliders of its object and its children are).
  static void requestSyncOfAll();

 protected:
  Collider();
  // A new Bullet shape for a lossy scale of `scale`, centred on the origin.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // Half-size of the world bounds for rotation `rotation` and lossy scale `scale`.
  virtual Vec3 worldExtents(Quat rotation, Vec3 scale) const = 0;
  // Called by the subclasses when their size changes, so the next step rebuilds the shape.
  void shapeChanged();

 private:
  friend class ColliderBody;
  friend class PhysicsWorld;

  // The colliders the next physics step looks at, each once.
  static std::vector<Collider*>& syncQueue();
  void requestSync();
  // The physics world takes it off the queue; it follows its transform from then on.
  void takeFromQueue();
  void worldPoseChanged() override { requestSync(); }
  void activeInHierarchyChanged() override { requestSync(); }

  std::uint64_t sequence_;  // creation order: steps treat colliders in it
  bool queued_ = false;
  bool watching_ = false;
  bool trigger_ = false;
  bool enabled_ = true;
  Vec3 center_{};
  float friction_ = 0.5f;
  std::uint32_t shapeVersion_ = 0;
  std::unique_ptr<ColliderBody> body_;  // while in a physics world
};

}  // namespace orb
