#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {

class Rigidbody;

// The character motor: walks, turns and animates a humanoid from a desired move vector. It needs
// a Rigidbody and a CapsuleCollider on the same object, and feeds the object's Animator if it
// has one. At awake it sets the body up for walking: all rotation frozen, and a capsule that
// stops exactly at walls and slides along them (no friction, never put to sleep).
class ThirdPersonCharacter : public Behaviour {
 public:
  // Called once per physics step by its driver. Turns the body towards `move` (world space,
  // length 0..1; longer vectors are cut to 1) by at most turnSpeed × step and sets the rigid
  // body's horizontal velocity to move × moveSpeed (y kept). Feeds the animator floats "Forward"
  // (0..1, the move's length) and "Turn" (-1..1: the signed angle from the facing to the move,
  // as a fraction of a half turn, positive to the right) and bools "Crouch" and "OnGround". A jump
  // request that was not there at the previous call sets the vertical velocity to jumpPower when
  // on the ground (a request held on does not jump again). Does nothing while disabled.
  void move(Vec3 move, bool crouch, bool jump);

  float moveSpeed() const { return moveSpeed_; }
  // Metres per second at full deflection [Limit: >= 0]. Default 4.
  void setMoveSpeed(float metresPerSecond) { moveSpeed_ = metresPerSecond; }
  float turnSpeed() const { return turnSpeed_; }
  // Degrees per second [Limit: >= 0]. Default 720.
  void setTurnSpeed(float degreesPerSecond) { turnSpeed_ = degreesPerSecond; }
  float jumpPower() const { return jumpPower_; }
  // Vertical take-off speed in metres per second [Limit: >= 0]. Default 6.
  void setJumpPower(float p) { jumpPower_ = p; }
  // The last move vector received (tests).
  Vec3 lastMove() const { return lastMove_; }
  // Whether the last move found ground under the capsule.
  bool isGrounded() const { return grounded_; }

 protected:
  void awake() override;

 private:
  void configure();
  float turnTowards(Vec3 direction);
  bool probeGround() const;
  void animate(float forward, float turn, bool crouch) const;

  Ref<Rigidbody> body_;

  float moveSpeed_ = 4;
  float turnSpeed_ = 720;
  float jumpPower_ = 6;
  Vec3 lastMove_{};
  bool grounded_ = false;
  bool jumpRequested_ = false;
};

}  // namespace orb
