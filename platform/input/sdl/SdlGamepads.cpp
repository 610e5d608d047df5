/*
 * Keeps one Pad per SDL instance id, holding its raw left stick axes and the stick last reported.
 * open and moveAxis create the entry when it is missing, whichever comes first, and close erases
 * it. moveAxis and close return a stick only when the reported value changes.
 */
#include "platform/input/sdl/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace orb {
namespace {

float axisFraction(std::int16_t value) {
  // SDL's axis runs from -32768 to 32767, so the lowest value would come out slightly below -1
  // without the clamp.
  return std::max(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
}

void closeController(std::int32_t id) {
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id)) {
    SDL_GameControllerClose(controller);
  }
}

}  // namespace

SdlGamepads::SdlGamepads() : subsystem_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
  if (!subsystem_) {
    Log::warning(std::string("InputSdl: no gamepads: ") + SDL_GetError());
  }
}

SdlGamepads::~SdlGamepads() {
  // Controllers are closed before the subsystem they belong to is shut down.
  for (const Pad& pad : pads_) {
    if (pad.opened) {
      closeController(pad.id);
    }
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

void SdlGamepads::open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  const Pad* known = find(id);
  if (id < 0 || (known != nullptr && known->opened)) {
    return;
  }
  if (SDL_GameControllerOpen(deviceIndex) == nullptr) {
    Log::warning("InputSdl: cannot open gamepad " + std::to_string(deviceIndex) + ": " +
                 SDL_GetError());
    return;
  }
  // The entry may exist already from earlier axis events; marking it keeps those values and makes
  // close and the destructor close the controller.
  padOf(id).opened = true;
}

std::optional<Vec2> SdlGamepads::close(std::int32_t id) {
  const Pad* pad = find(id);
  if (pad == nullptr) {
    return std::nullopt;
  }
  if (pad->opened) {
    closeController(id);
  }
  // Read before the erase, which leaves `pad` dangling.
  const bool offCentre = pad->stick != Vec2{};
  std::erase_if(pads_, [id](const Pad& p) { return p.id == id; });
  return offCentre ? std::optional<Vec2>(Vec2{}) : std::nullopt;
}

std::optional<Vec2> SdlGamepads::moveAxis(std::int32_t id, std::uint8_t axis, std::int16_t value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) {
    return std::nullopt;
  }
  Pad& pad = padOf(id);
  (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.x : pad.y) = value;
  // Only a change past the dead zone counts, so a second gamepad resting near centre does not
  // keep taking the stick from the one in use.
  const Vec2 stick = stickFromAxes(pad.x, pad.y);
  if (stick == pad.stick) {
    return std::nullopt;
  }
  pad.stick = stick;
  return stick;
}

Vec2 SdlGamepads::stickFromAxes(std::int16_t x, std::int16_t y) {
  const Vec2 raw{axisFraction(x), -axisFraction(y)};
  const float length = raw.length();
  if (length < kDeadZone) {
    return {};
  }
  // A raw stick of (0.6, 0) has length 0.6 and gives (0.6 - 0.2) / 0.8 = 0.5, so (0.5, 0). A full
  // diagonal of (1, 1) has length 1.41 and is capped at 1, about (0.71, 0.71).
  const float rescaled = std::min((length - kDeadZone) / (1 - kDeadZone), 1.0f);
  return raw * (rescaled / length);
}

SdlGamepads::Pad* SdlGamepads::find(std::int32_t id) {
  const auto found =
      std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  return found == pads_.end() ? nullptr : &*found;
}

SdlGamepads::Pad& SdlGamepads::padOf(std::int32_t id) {
  if (Pad* pad = find(id)) {
    return *pad;
  }
  // Axis events of a gamepad opened elsewhere (or pushed) are followed all the same.
  pads_.push_back({id, false, 0, 0, {}});
  // The reference holds only until pads_ next grows or shrinks.
  return pads_.back();
}

}  // namespace orb
