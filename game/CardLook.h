#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class Animator;
class MeshRenderer;
}  // namespace orb
class PlayerInteraction;

// Shows a playing card's state on its mesh: unarmed it stands still in its plain colours; once
// the heroine holds its suit's item (and no card of its suit has gone yet) it glows warm and
// rocks gently, so the player sees it can be broken; when its animator plays "Muerte" it spins
// over, shrinks and sinks until the card is removed. Reads the heroine's contacts by the tag
// "mirela" and moves only the mesh, never the card's collider. Main thread only.
class CardLook : public orb::Behaviour {
 public:
  enum class Look { Unarmed, Armed, Destroyed };

  // The card's mesh and animator (the one "Muerte" is played on).
  orb::Ref<orb::MeshRenderer> body;
  orb::Ref<orb::Animator> animator;

  Look look() const { return look_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  Look judge();
  bool armed(const PlayerInteraction& contacts) const;
  void pose(float share);

  orb::Ref<PlayerInteraction> heroine_;
  Look look_ = Look::Unarmed;
  orb::Vec3 restSize_{};
  orb::Vec3 restCentre_{};
  float clock_ = 0;
};
