#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace orb {

// The gamepads of SDL's game-controller API: each opened when SDL reports it added and closed when
// it is removed, and the left stick of each, followed from its axis events. Holds SDL's
// game-controller subsystem initialised for its lifetime (without it, no gamepad is reported).
class SdlGamepads {
 public:
  // Fraction of full deflection within which a stick reads centred, so a stick resting a little off
  // centre does not steer.
  static constexpr float kDeadZone = 0.2f;

  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Opens the gamepad at SDL's device index; one opened already stays as it is.
  void open(int deviceIndex);
  // Forgets the gamepad with SDL's instance id, closing it if it was opened here; when its stick
  // was off centre, returns the centred stick to report.
  std::optional<Vec2> close(std::int32_t id);
  // Takes in an axis event of the gamepad with SDL's instance id; when it moved the gamepad's left
  // stick (past the dead zone), returns where the stick now is.
  std::optional<Vec2> moveAxis(std::int32_t id, std::uint8_t axis, std::int16_t value);

  // The stick for SDL's axis values (y down): in the unit circle with y up, centred inside the
  // dead zone and rescaled outside it, so leaving the dead zone starts from zero.
  static Vec2 stickFromAxes(std::int16_t x, std::int16_t y);

 private:
  struct Pad {
    std::int32_t id = 0;
    bool opened = false;
    std::int16_t x = 0;
    std::int16_t y = 0;
    Vec2 stick;
  };

  Pad* find(std::int32_t id);
  Pad& padOf(std::int32_t id);

  std::vector<Pad> pads_;
  bool subsystem_ = false;
};

}  // namespace orb
