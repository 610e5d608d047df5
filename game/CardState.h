#pragma once

#include <cstdint>

// What one card indicator shows; an indicator only ever moves forward through these.
enum class CardState : std::int32_t {
  // The suit's item has not been picked up: the picture is faded, no check mark.
  INICIAL = 0,
  // The suit's item has been picked up, so the card can be destroyed: full colour, no check mark.
  OBJETO_OBTENIDO = 1,
  // The card has been destroyed: the check mark is drawn over the picture.
  VENCIDA = 2,
};
