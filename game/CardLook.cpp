/*
 * Drives a card's colour, turn and size from its situation, once per frame. lateUpdate() first
 * asks judge() for the look, using the card's animator and the heroine's contacts, then writes it
 * to the mesh. Each pose is computed from the size and centre saved in start(), so scaling never
 * accumulates from frame to frame.
 */
#include "game/CardLook.h"

#include <algorithm>
#include <cmath>

#include "game/PlayerInteraction.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kGlowsPerSecond = 1.2f;
constexpr float kRockDegrees = 8;
// Its picture times this: warm gold at the glow's height.
constexpr orb::Color kGlow{1.0f, 0.78f, 0.3f, 1};
constexpr float kSpinTurns = 1.5f;
constexpr float kSmallest = 0.15f;

orb::Color mix(orb::Color a, orb::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

void CardLook::start() {
  if (const orb::MeshRenderer* mesh = body.get()) {
    restSize_ = mesh->size();
    restCentre_ = mesh->center();
  }
}

void CardLook::lateUpdate() {
  orb::MeshRenderer* mesh = body.get();
  if (mesh == nullptr) {
    return;
  }
  look_ = judge();
  clock_ += static_cast<float>(orb::Time::deltaTime());
  // Shifts the sine into 0 to 1, so it can serve directly as a blend weight.
  const float wave = 0.5f + 0.5f * std::sin(clock_ * kGlowsPerSecond * kTwoPi);
  switch (look_) {
    case Look::Unarmed:
      mesh->material().color = orb::Color::white();
      // Also undoes the turn left by the armed rocking.
      pose(0);
      break;
    case Look::Armed:
      mesh->material().color = mix(orb::Color::white(), kGlow, 0.4f + 0.6f * wave);
      // Maps the wave back to -1 to 1, rocking between -8 and 8 degrees in step with the glow.
      mesh->setTurn(orb::Quat::euler(0, kRockDegrees * (2 * wave - 1), 0));
      break;
    case Look::Destroyed: {
      const orb::Animator* player = animator.get();
      // Without an animator the share is 1, the end pose; the clamp holds that pose once the
      // animation time passes its end.
      const auto share = static_cast<float>(
          std::clamp(player != nullptr ? player->currentState().normalizedTime : 1.0, 0.0, 1.0));
      mesh->material().color = mix(kGlow, orb::Color::white(), share);
      pose(share);
      break;
    }
  }
}

CardLook::Look CardLook::judge() {
  const orb::Animator* player = animator.get();
  // Destroyed is final: once look_ holds it, later animator states cannot bring the card back.
  if (look_ == Look::Destroyed || (player != nullptr && player->currentState().isName("Muerte"))) {
    return Look::Destroyed;
  }
  // Searched again each frame until found, so the heroine may appear after the card.
  if (!heroine_) {
    if (orb::GameObject* found = orb::GameObject::findWithTag("mirela")) {
      heroine_ = found->getComponent<PlayerInteraction>();
    }
  }
  const PlayerInteraction* contacts = heroine_.get();
  return contacts != nullptr && armed(*contacts) ? Look::Armed : Look::Unarmed;
}

bool CardLook::armed(const PlayerInteraction& contacts) const {
  const orb::GameObject& card = gameObject();
  if (card.compareTag("cartaCor")) {
    return contacts.ItemCor && contacts.banderaCor;
  }
  if (card.compareTag("cartaPica")) {
    return contacts.ItemPica && contacts.banderaPica;
  }
  if (card.compareTag("cartaRomb")) {
    return contacts.ItemRomb && contacts.banderaRomb;
  }
  return card.compareTag("cartaTreb") && contacts.ItemTreb && contacts.banderaTreb;
}

// `share` of the way through its fall: spun about its upright, shrunk towards its foot.
void CardLook::pose(float share) {
  orb::MeshRenderer* mesh = body.get();
  // Runs from 1 at share 0 to 0.15 at share 1; halfway it is 0.575.
  const float size = 1 - (1 - kSmallest) * share;
  mesh->setSize(restSize_ * size);
  // Lowering the centre with the size keeps a foot at height 0 in place: height 2 centred at 1
  // becomes, at half size, height 1 centred at 0.5.
  mesh->setCenter({restCentre_.x, restCentre_.y * size, restCentre_.z});
  mesh->setTurn(orb::Quat::euler(0, 360 * kSpinTurns * share, 0));
}
