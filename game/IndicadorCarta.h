#pragma once

#include "game/CardState.h"
#include "game/TypeCard.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

// One card of the card tally: the suit picture, tinted by whether the suit is armed, and a check
// mark once the card is destroyed. The panel changes `state`; the indicator draws the change on
// its next frame and pops (swells and settles back over `kPopSeconds`) so the player sees it.
// Needs `Service<orb::Resources>` for the suit pictures.
class IndicadorCarta : public orb::Behaviour {
 public:
  static constexpr float kPopSeconds = 0.4f;
  // Widest swell of a pop, as a share of the indicator's size.
  static constexpr float kPopSwell = 0.35f;

  TypeCard type = TypeCard::CORAZONES;
  CardState state = CardState::INICIAL;
  // Tint of an armed or destroyed card.
  orb::Color fullColor = orb::Color::white();
  // Tint of an unarmed card.
  orb::Color alphaColor{1, 1, 1, 0.4f};
  // The suit picture.
  orb::Ref<orb::Image> image;
  // The check mark drawn over a destroyed card.
  orb::Ref<orb::Image> imageCheck;
  // The state last drawn.
  CardState oldCardState = CardState::INICIAL;

  // Becomes an unarmed indicator of `typecard` and draws itself.
  void StartWithType(TypeCard typecard);
  // Shows the suit picture of `type` ("fig_1" to "fig_4"; "fig_1" for an unknown suit).
  void UpdateCardImage();
  // Draws the look of `state` on the picture and the check mark.
  void UpdateCardState();

 protected:
  void update() override;

 private:
  void pop(float dt);

  // Seconds into the running pop; past `kPopSeconds` at rest.
  float popAge_ = kPopSeconds;
};
