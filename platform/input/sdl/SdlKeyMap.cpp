/*
 * Translates an SDL keycode in three tries: the letter run, then the digit run, both by offset,
 * then a switch for single keys. Left and right Shift and Control stay separate keys.
 */
#include "platform/input/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace orb {
namespace {

// SDL's letter and digit keycodes are their ASCII characters, in order, as are the game's keys.
std::optional<Key> offsetKey(std::int32_t keycode, std::int32_t first, std::int32_t last,
                             Key firstKey) {
  if (keycode < first || keycode > last) {
    return std::nullopt;
  }
  // SDLK_c lies 2 after SDLK_a, so it gives the key 2 after Key::A. Inserting a value among the
  // letters or digits of Key would shift the results.
  return static_cast<Key>(static_cast<std::int32_t>(firstKey) + (keycode - first));
}

}  // namespace

std::optional<Key> keyFromSdl(std::int32_t keycode) {
  // SDL's keycode does not change with Shift, so the lower-case range covers capitals too.
  if (const std::optional<Key> letter = offsetKey(keycode, SDLK_a, SDLK_z, Key::A)) {
    return letter;
  }
  if (const std::optional<Key> digit = offsetKey(keycode, SDLK_0, SDLK_9, Key::Alpha0)) {
    return digit;
  }
  switch (keycode) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return std::nullopt;
  }
}

}  // namespace orb
