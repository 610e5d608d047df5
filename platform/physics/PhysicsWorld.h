#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

class btVector3;

namespace orb {

class Host;

// The Bullet world of the running host, installed as Service<PhysicsWorld>. It owns the Bullet
// world; each collider owns its own Bullet object while it takes part.
//
// One step (`step`, run by the host's physics stage once `attach`ed):
//   1. every collider that changed, or carries or follows a rigid body, is brought in line: added
//   when it starts taking part,
//      removed when its object is deactivated or destroyed or it is disabled, and given its
//      object's pose and scale (a shape of the new size when the scale changed);
//   2. Bullet advances one fixed substep of the given length;
//   3. dynamic bodies write their pose back to their transforms;
//   4. contacts that began in this step are delivered to the behaviours of BOTH objects, once
//      per contact start: trigger enters when either collider is a trigger, collision enters
//      otherwise (`Collision::normal` points towards the receiving object; `relativeVelocity` is
//      the receiver's velocity minus the other's, as they were before the step). A contact
//      starts when the shapes touch and ends when they part by more than 1 cm.
// Only pairs that can move against each other meet: dynamic bodies meet everything, kinematic
// bodies meet dynamic bodies and static triggers, and static colliders meet dynamic bodies.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Makes `host` run this world in its physics stage.
  void attach(Host& host);
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  // One physics step of `seconds` [Limit: > 0] (what the physics stage calls).
  void step(double seconds);

  // Closest non-trigger hit along the ray from `origin` towards `direction` (any length but zero)
  // within `maxDistance` metres, as the colliders stood at the last step. A collider the ray
  // starts inside is not hit; an unbounded ray ends where it leaves every collider's bounds.
  bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;
  // Bounds of every enabled, non-trigger collider on an active object with no rigid body, as the
  // colliders stand now (it needs no step, so it reads no world).
  static std::vector<Collider::Bounds> staticBounds();

  // Bullet objects in the world now (tests: nothing is left behind when objects go).
  std::size_t objectCount() const;
  // Colliders the last step looked at (tests: colliders that did not change are left alone).
  std::size_t syncedLastStep() const;

 private:
  struct Bullet;
  struct Contact;

  void syncColliders();
  // Brings one collider in line; true when it needs no look at the next step unless it changes.
  bool sync(Collider& c);
  void writeBack();
  void deliverContacts();
  void deliver(const Contact& contact);
  // The closest hit between two points; `hit.distance` is the fraction of the way.
  bool castStretch(const btVector3& from, const btVector3& to, RaycastHit& hit) const;

  std::unique_ptr<Bullet> bullet_;
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace orb
