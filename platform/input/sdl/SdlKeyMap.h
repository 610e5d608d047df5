#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/Key.h"

namespace orb {

// The game's key for an SDL keycode (`SDL_Keycode`), or none for a key the game never asks about.
// The device back key (SDLK_AC_BACK) is Escape.
std::optional<Key> keyFromSdl(std::int32_t keycode);

}  // namespace orb
