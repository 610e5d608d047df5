/*
 * Compares the agent's speed with the chase speed in every frame and switches the alert when the
 * answer changes. show sets the flag, the mark and the tint together, so they stay in step; during
 * a chase lateUpdate also moves the mark.
 */
#include "game/QueenAlert.h"

#include <cmath>

#include "game/NPCQueen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kBobsPerSecond = 2.5f;
constexpr float kBobHeight = 0.12f;
// Her vertex colours times this: the greens and blues drop, so the red burns hotter.
constexpr orb::Color kChaseTint{1.0f, 0.55f, 0.5f, 1};

}  // namespace

void QueenAlert::start() {
  if (orb::GameObject* shown = mark.get()) {
    // Read once before any bobbing; each height is computed from it, so the mark does not drift.
    restHeight_ = shown->transform().localPosition().y;
  }
  show(false);
}

void QueenAlert::lateUpdate() {
  const orb::NavMeshAgent* legs = agent.get();
  const bool chase = legs != nullptr && legs->speed() >= NPCQueen::kChaseSpeed;
  // show resets bob_, so calling it in every frame would hold the mark near its rest height.
  if (chase != chasing_) {
    show(chase);
  }
  orb::GameObject* shown = mark.get();
  if (!chasing_ || shown == nullptr) {
    return;
  }
  bob_ = std::fmod(bob_ + static_cast<float>(orb::Time::deltaTime()) * kBobsPerSecond, 1.0f);
  orb::Vec3 at = shown->transform().localPosition();
  // The absolute sine makes one hop per cycle: bob_ = 0.5 gives the full 0.12, while 0 and 1 both
  // give rest height, so the wrap causes no jump.
  at.y = restHeight_ + kBobHeight * std::abs(std::sin(bob_ * kTwoPi / 2));
  shown->transform().setLocalPosition(at);
}

void QueenAlert::show(bool chase) {
  chasing_ = chase;
  bob_ = 0;
  if (orb::GameObject* shown = mark.get()) {
    shown->setActive(chase);
  }
  if (orb::MeshRenderer* mesh = body.get()) {
    mesh->material().color = chase ? kChaseTint : orb::Color::white();
  }
}
