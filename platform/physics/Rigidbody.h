#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

class btRigidBody;

namespace orb {

// Makes its object a moving body of the physics world. It needs a Collider on the same object to
// collide: the first collider taking part on the object carries the body, and further colliders
// on it or on its children move with it without touching it. A dynamic body is moved by the
// solver and its position and rotation are written back to the transform after every step; a
// kinematic body is moved by its transform (or `movePosition`) and pushes dynamic bodies.
// Changes made to the transform between steps (a teleport) are taken over at the next step.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Every rigid body that exists now, in creation order.
  static const std::vector<Rigidbody*>& all();

  // Kilograms [Limit: > 0; smaller values are treated as 0.0001]. Default 1.
  float mass() const { return mass_; }
  void setMass(float kg);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);

  // Metres per second, world space.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 v);
  // Ignored by kinematic bodies.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

  // Rotation axes the solver may not turn (x, y, z); the heroine freezes all three.
  void setFreezeRotation(bool x, bool y, bool z);
  bool freezeRotationX() const { return freeze_[0]; }
  bool freezeRotationY() const { return freeze_[1]; }
  bool freezeRotationZ() const { return freeze_[2]; }

  // Linear damping: the fraction of velocity lost per second [Limit: 0..1, clamped]. Default 0.
  float drag() const { return drag_; }
  void setDrag(float d);

  // Whether the solver may put the body to sleep when it comes to rest. Default true; the character
  // motor turns it off so that a body whose velocity it sets never misses a step.
  bool canSleep() const { return canSleep_; }
  void setCanSleep(bool on);

  // Moves the body to `p` (world) at the next physics step; a kinematic body sweeps there, so the
  // bodies in its way are pushed and touched.
  void movePosition(Vec3 p);

 private:
  friend class ColliderBody;

  // A setting the Bullet body takes over at the next step changed.
  void settingsChanged() { ++settingsVersion_; }

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool freeze_[3] = {false, false, false};
  float drag_ = 0;
  bool canSleep_ = true;
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  Vec3 pendingForce_{};    // newtons to apply at the next step (no Bullet body yet)
  Vec3 pendingImpulse_{};  // newton-seconds
  std::optional<Vec3> pendingMove_;
  std::uint32_t settingsVersion_ = 0;
  btRigidBody* body_ = nullptr;  // while simulated; owned by the collider's ColliderBody
};

}  // namespace orb
