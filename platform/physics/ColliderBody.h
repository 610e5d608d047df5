#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {

class Collider;
class Rigidbody;

// What kind of Bullet object a collider needs now.
enum class BodyKind {
  Static,     // no rigid body: placed from the transform
  Follower,   // a further collider of a rigid body: placed from the transform, never solved
  Dynamic,    // carries a non-kinematic rigid body: solved, written back to the transform
  Kinematic,  // carries a kinematic rigid body: placed from the transform, pushes dynamic ones
};

// The Bullet side of one collider while it takes part in a physics world: its shape, its
// collision object (a btRigidBody when it carries its object's body), and the pose, scale and
// center it was last given. Construction adds it to the world; destruction removes it.
class ColliderBody {
 public:
  ColliderBody(Collider& collider, btDiscreteDynamicsWorld& world, BodyKind kind,
               Rigidbody* rigidbody, std::uint64_t serial);
  ~ColliderBody();
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  // The kind of object `collider` needs now, and the rigid body that goes with it.
  static BodyKind kindFor(const Collider& collider, Rigidbody*& rigidbody);
  // True while this object still serves what the collider needs (else it is rebuilt).
  bool serves(BodyKind kind, const Rigidbody* rigidbody) const;

  // Before the step: takes over the object's pose, scale and center.
  void syncIn();
  // After the step: a dynamic body writes its pose back to the transform.
  void writeBack();

  Collider& collider() const { return collider_; }
  btDiscreteDynamicsWorld& world() const { return world_; }
  std::uint64_t serial() const { return serial_; }
  const btCollisionObject& object() const { return *object_; }
  // Colliders of one owner never collide with each other.
  const void* owner() const { return owner_; }
  // Velocity as it was before the step (zero for anything but a dynamic or kinematic body).
  Vec3 velocityBeforeStep() const { return velocityBeforeStep_; }

  // The shape's world transform for the object's current pose.
  static btTransform worldTransformOf(const Collider& collider);

 private:
  // A body's movePosition takes effect as the step begins.
  void takePendingMove();
  void create(Rigidbody* rigidbody);
  void rebuildShape();
  void place(const btTransform& pose);
  void rememberPose();
  void applySettings();
  btRigidBody* rigidBody() const;

  Collider& collider_;
  btDiscreteDynamicsWorld& world_;
  BodyKind kind_;
  bool trigger_;
  Ref<Rigidbody> rigidbody_;
  std::uint64_t serial_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btDefaultMotionState> motion_;  // kinematic bodies: Bullet derives their velocity
  std::unique_ptr<btCollisionObject> object_;
  Vec3 scale_{};
  std::uint32_t shapeVersion_ = 0;
  Vec3 position_{};  // transform pose last taken over or written back
  Quat rotation_{};
  Vec3 center_{};
  Vec3 velocityBeforeStep_{};
  std::uint32_t settingsVersion_ = 0;
  const void* owner_ = nullptr;  // the rigid body, else the object: pairs within one never collide
};

}  // namespace orb
