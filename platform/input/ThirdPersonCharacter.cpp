/*
 * Drives a physics body from a wanted direction, given to move on each call. The call turns the
 * object towards that direction, probes for ground, sets the body's velocity and passes the
 * outcome to the animator if there is one. The body is cached, and looked up again by move while
 * it is missing.
 */
#include "platform/input/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace orb {
namespace {

// How far below the capsule's bottom the ground may be and still count as under the feet.
constexpr float kGroundTolerance = 0.1f;

}  // namespace

void ThirdPersonCharacter::awake() {
  configure();
}

void ThirdPersonCharacter::configure() {
  body_ = getComponent<Rigidbody>();
  if (body_) {
    // Physics must not tip the character over; turnTowards sets the heading through the transform
    // instead.
    body_->setFreezeRotation(true, true, true);
    body_->setCanSleep(false);
  }
  if (auto* capsule = getComponent<CapsuleCollider>()) {
    // Friction would otherwise slow the horizontal velocity that move sets.
    capsule->setFriction(0);
  }
}

void ThirdPersonCharacter::move(Vec3 move, bool crouch, bool jump) {
  if (!isActiveAndEnabled()) {
    return;
  }
  if (!body_) {
    configure();
  }
  lastMove_ = move;
  Vec3 flat{move.x, 0, move.z};
  // Only longer input is shortened, so a half-pushed stick still walks slowly: (3, 0, 4) becomes
  // (0.6, 0, 0.8).
  if (flat.length() > 1) {
    flat = flat.normalized();
  }
  const float turn = turnTowards(flat);
  grounded_ = probeGround();
  // A jump starts only when the request is new, so holding it gives one jump, and a request first
  // made in the air is not saved for landing.
  const bool jumpStarts = jump && !jumpRequested_;
  jumpRequested_ = jump;
  if (Rigidbody* body = body_.get()) {
    Vec3 v = body->velocity();
    if (jumpStarts && grounded_) {
      v.y = jumpPower_;
    }
    // The vertical speed is carried over so that falls and jumps go on; the horizontal speed is
    // replaced.
    body->setVelocity({flat.x * moveSpeed_, v.y, flat.z * moveSpeed_});
  }
  animate(flat.length(), turn, crouch);
}

float ThirdPersonCharacter::turnTowards(Vec3 direction) {
  if (direction.length() < 1e-4f) {
    return 0;
  }
  Transform& t = transform();
  // With x first, yaw 0 faces +z and +x is 90 degrees.
  const float target = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265358979f;
  const float delta = deltaAngle(t.rotation().yawDegrees(), target);
  const float most = turnSpeed_ * static_cast<float>(Time::deltaTime());
  t.setRotation(Quat::angleAxis(std::clamp(delta, -most, most), Vec3::up()) * t.rotation());
  // Reports the whole angle that was left before this step, not the limited step: 90 degrees gives
  // 0.5.
  return delta / 180.0f;
}

bool ThirdPersonCharacter::probeGround() const {
  const auto* capsule = getComponent<CapsuleCollider>();
  if (capsule == nullptr) {
    return false;
  }
  // The ray starts inside the own capsule, which rays starting inside do not hit.
  const Collider::Bounds bounds = capsule->bounds();
  RaycastHit hit;
  // From the centre, half the height reaches the feet and the tolerance goes just beyond: 0.9
  // gives a ray of 1.0.
  return Physics::raycast(bounds.center, -Vec3::up(), hit, bounds.extents.y + kGroundTolerance);
}

void ThirdPersonCharacter::animate(float forward, float turn, bool crouch) const {
  auto* animator = getComponent<Animator>();
  if (animator == nullptr) {
    return;
  }
  animator->setFloat("Forward", forward);
  animator->setFloat("Turn", turn);
  animator->setBool("Crouch", crouch);
  // Probed before the jump speed was set, so this is still true in the call that starts a jump.
  animator->setBool("OnGround", grounded_);
}

}  // namespace orb
