/*
 * Each late update measures the ground speed, smooths it into a walk share, advances two wrapping
 * phases and builds one turn and one lift for the mesh. measureWalk runs first because bob, sway,
 * lean and the fading breath all scale with its share. The pose starts from the centre saved in
 * start, so nothing drifts from frame to frame.
 */
#include "game/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// How quickly the shown walk follows the measured speed: about a tenth of a second.
constexpr float kWalkFollowPerSecond = 10;
constexpr float kBreathsPerSecond = 0.5f;
constexpr float kBreathHeight = 0.012f;
constexpr float kWhirlTurns = 2;
constexpr float kHopHeight = 0.25f;
constexpr float kHops = 3;
constexpr float kFallDegrees = 80;

}  // namespace

void CharacterMotion::start() {
  if (orb::MeshRenderer* mesh = body.get()) {
    restCentre_ = mesh->center();
  }
  lastPosition_ = transform().position();
}

void CharacterMotion::lateUpdate() {
  orb::MeshRenderer* mesh = body.get();
  const auto dt = static_cast<float>(orb::Time::deltaTime());
  // With no time elapsed the speed would divide by zero; lastPosition_ stays put, so a move made
  // meanwhile counts in the next frame.
  if (mesh == nullptr || dt <= 0) {
    return;
  }
  const float walk = measureWalk(dt);
  phase_ = std::fmod(phase_ + dt * stepsPerSecond * walk, 1.0f);
  breath_ = std::fmod(breath_ + dt * kBreathsPerSecond, 1.0f);
  const float stride = std::sin(phase_ * kTwoPi);
  orb::Vec3 lift{0, bobHeight * walk * std::abs(stride), 0};
  lift.y += kBreathHeight * (1 - walk) * (0.5f + 0.5f * std::sin(breath_ * kTwoPi));
  // The walk's lean is applied first, the acted turn after it. actOut may also raise lift, so it
  // has to run before the centre is set.
  const orb::Quat pose =
      actOut(lift) * orb::Quat::euler(leanDegrees * walk, 0, swayDegrees * walk * stride);
  // Turned about the feet, which stay where the collider stands.
  const orb::Vec3 feet{restCentre_.x, restCentre_.y - mesh->size().y / 2, restCentre_.z};
  mesh->setTurn(pose);
  mesh->setCenter(feet + pose * (restCentre_ - feet) + lift);
}

float CharacterMotion::measureWalk(float dt) {
  const orb::Vec3 now = transform().position();
  const orb::Vec3 moved{now.x - lastPosition_.x, 0, now.z - lastPosition_.z};
  lastPosition_ = now;
  // The object's scale grows its steps too, so speed is measured in its own metres.
  const float scale = std::max(transform().lossyScale().y, 1e-3f);
  // At scale 1, 0.05 m in 1/60 s is 3 m/s, a target of 1 by default; at scale 2 it counts as 1.5
  // m/s, so 0.5.
  const float target = std::clamp(moved.length() / dt / scale / fullSpeed, 0.0f, 1.0f);
  // The min prevents an overshoot when a frame lasts over 0.1 s.
  walk_ += (target - walk_) * std::min(1.0f, dt * kWalkFollowPerSecond);
  return walk_;
}

orb::Quat CharacterMotion::actOut(orb::Vec3& lift) const {
  const orb::Animator* player = animator.get();
  if (player == nullptr) {
    return orb::Quat::identity();
  }
  const orb::AnimatorStateInfo state = player->currentState();
  const auto share = static_cast<float>(std::clamp(state.normalizedTime, 0.0, 1.0));
  if (state.isName("Remolino")) {
    // Fast at first, slowing to a stop as the potion's work ends.
    const float eased = 1 - (1 - share) * (1 - share);
    // Halfway through, eased is 0.75, so 540 of the 720 degrees are done.
    return orb::Quat::euler(0, 360 * kWhirlTurns * eased, 0);
  }
  if (state.isName("Win")) {
    // The absolute sine gives three arcs, landing at shares 1/3, 2/3 and 1.
    lift.y += kHopHeight * std::abs(std::sin(share * kHops * kTwoPi / 2));
    return orb::Quat::identity();
  }
  if (state.isName("Muerte")) {
    // Down after a third of the state, then still; the minus sign tips it backwards, against the
    // walk's forward lean.
    return orb::Quat::euler(-kFallDegrees * std::min(1.0f, share * 3), 0, 0);
  }
  return orb::Quat::identity();
}
