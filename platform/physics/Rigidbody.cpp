/*
 * Keeps a rigid body's settings, velocities and pushes, with or without a Bullet body. While
 * `body_` is null, velocities come from the stored fields and forces add up in the pending ones.
 * Once it is set, velocities are read from Bullet and pushes go straight to it.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/Collider.h"

namespace orb {
namespace {

std::vector<Rigidbody*>& registry() {
  static std::vector<Rigidbody*> bodies;
  return bodies;
}

}  // namespace

Rigidbody::Rigidbody() {
  registry().push_back(this);
  // A collider that was static may now belong to this body, and static ones are not synced again
  // unless asked.
  Collider::requestSyncOfAll();
}

Rigidbody::~Rigidbody() {
  std::erase(registry(), this);
}

const std::vector<Rigidbody*>& Rigidbody::all() {
  return registry();
}

void Rigidbody::setMass(float kg) {
  // Bullet takes zero mass to mean static, so 0 becomes 0.0001.
  mass_ = std::max(kg, 0.0001f);
  settingsChanged();
}

void Rigidbody::setKinematic(bool on) {
  // Needs no sync request: colliders of a rigid body are synced every step, where their kind is
  // chosen again.
  kinematic_ = on;
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  settingsChanged();
}

Vec3 Rigidbody::velocity() const {
  return body_ != nullptr ? fromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (body_ != nullptr && !kinematic_) {
    body_->setLinearVelocity(toBullet(v));
    // Bullet does not move a sleeping body, so it is woken.
    body_->activate();
  }
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ != nullptr ? fromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
  angularVelocity_ = v;
  if (body_ != nullptr && !kinematic_) {
    body_->setAngularVelocity(toBullet(v));
    body_->activate();
  }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (kinematic_) {
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      break;
    case ForceMode::Acceleration:
      // Mass 2 and acceleration 3 give 6 newtons.
      force = force * mass_;
      break;
    case ForceMode::Impulse:
      if (body_ != nullptr) {
        body_->applyCentralImpulse(toBullet(force));
        body_->activate();
      } else {
        pendingImpulse_ += force;
      }
      return;
    case ForceMode::VelocityChange:
      setVelocity(velocity() + force);
      return;
  }
  if (body_ != nullptr) {
    body_->applyCentralForce(toBullet(force));
    body_->activate();
  } else {
    pendingForce_ += force;
  }
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
  freeze_[0] = x;
  freeze_[1] = y;
  freeze_[2] = z;
  settingsChanged();
}

void Rigidbody::setDrag(float d) {
  drag_ = std::clamp(d, 0.0f, 1.0f);
  settingsChanged();
}

void Rigidbody::setCanSleep(bool on) {
  canSleep_ = on;
  settingsChanged();
}

void Rigidbody::movePosition(Vec3 p) {
  // A later call before the step replaces this target.
  pendingMove_ = p;
}

}  // namespace orb
