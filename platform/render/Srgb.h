#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace orb {

// The linear colour of a colour picked by eye (sRGB-encoded, as colour pickers and the UI's
// colours are), for materials, vertex colours and clear colours, which the scene renderer
// lights in linear colour. Alpha is kept as it is.
inline Color fromSrgb(Color encoded) {
  const auto decode = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return {decode(encoded.r), decode(encoded.g), decode(encoded.b), encoded.a};
}

}  // namespace orb
