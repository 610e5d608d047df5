#pragma once

#include <cstddef>
#include <cstdint>

namespace orb {

// Keyboard keys the game can ask about. Escape doubles as the device back key.
enum class Key : std::uint8_t {
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Alpha9) + 1;

}  // namespace orb
