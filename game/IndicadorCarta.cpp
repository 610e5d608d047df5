/*
 * Draws one tally card from its `state`. update() compares that with the state last drawn, so a
 * change made elsewhere is picked up by polling, redrawn once and followed by a pop driven by
 * popAge_.
 */
#include "game/IndicadorCarta.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/assets/Resources.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

constexpr float kPi = 3.14159265f;

std::string_view pictureOf(TypeCard type) {
  switch (type) {
    case TypeCard::PICAS:
      return "fig_2";
    case TypeCard::ROMBOS:
      return "fig_3";
    case TypeCard::TREBOLES:
      return "fig_4";
    case TypeCard::CORAZONES:
      // Hearts share the fallback picture below with unknown values.
      break;
  }
  return "fig_1";
}

}  // namespace

void IndicadorCarta::StartWithType(TypeCard typecard) {
  type = typecard;
  state = CardState::INICIAL;
  // Both states are set alike so that the next update() sees no change and plays no pop.
  oldCardState = CardState::INICIAL;
  UpdateCardImage();
  UpdateCardState();
}

void IndicadorCarta::UpdateCardImage() {
  image->setSprite(orb::Service<orb::Resources>::get().loadSpriteByName(pictureOf(type)));
}

void IndicadorCarta::UpdateCardState() {
  switch (state) {
    case CardState::INICIAL:
      image->setColor(alphaColor);
      imageCheck->setEnabled(false);
      return;
    case CardState::OBJETO_OBTENIDO:
      image->setColor(fullColor);
      imageCheck->setEnabled(false);
      return;
    case CardState::VENCIDA:
      imageCheck->setEnabled(true);
      return;
  }
  image->setColor(alphaColor);
}

void IndicadorCarta::update() {
  if (state != oldCardState) {
    oldCardState = state;
    UpdateCardState();
    popAge_ = 0;
  }
  pop(static_cast<float>(orb::Time::deltaTime()));
}

void IndicadorCarta::pop(float dt) {
  if (popAge_ >= kPopSeconds) {
    return;
  }
  // Capping the age makes the last step land on sin(pi), about 0, which brings the scale back to
  // 1.
  popAge_ = std::min(kPopSeconds, popAge_ + dt);
  // Half a sine wave: at 0.2 s of 0.4 s the swell peaks at 1.35.
  const float swell = 1 + kPopSwell * std::sin(kPi * popAge_ / kPopSeconds);
  transform().setLocalScale({swell, swell, 1});
}
