#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {
class Animator;
class MeshRenderer;
}  // namespace orb

// Makes a character's mesh move as it goes: a slow breath while standing, and while walking a
// bob, a side-to-side sway and a forward lean that grow with the speed over the ground. With an
// animator it also whirls through "Remolino", hops through "Win" and falls over through
// "Muerte". It moves the mesh only (its centre and turn, pivoting on the feet): the object, its
// colliders and its facing, which the motor or the agent turns towards the way it goes, are left
// alone. Main thread only.
class CharacterMotion : public orb::Behaviour {
 public:
  // The mesh it moves, resting at its centre when the component starts.
  orb::Ref<orb::MeshRenderer> body;
  // Optional: the animator whose states it acts out.
  orb::Ref<orb::Animator> animator;
  // Metres per second at which the walk is at its widest [Limit: > 0].
  float fullSpeed = 3;
  // Steps a second at full speed.
  float stepsPerSecond = 3;
  // Metres of bob, degrees of sway and of lean at full speed (before the object's scale).
  float bobHeight = 0.06f;
  float swayDegrees = 6;
  float leanDegrees = 8;

  // 0 standing, 1 at full speed or faster: the share of the walk it shows now.
  float walkShare() const { return walk_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  float measureWalk(float dt);
  // The turn (and the lift, metres) that the animator's state asks for now.
  orb::Quat actOut(orb::Vec3& lift) const;

  orb::Vec3 restCentre_{};
  orb::Vec3 lastPosition_{};
  float walk_ = 0;
  float phase_ = 0;
  float breath_ = 0;
};
