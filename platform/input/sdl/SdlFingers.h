#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input/Input.h"

namespace orb {

// Gives each finger SDL reports (a finger id on a touch device) a small pointer id of its own for
// as long as it is down: 1 to Input::kMaxTouches, the lowest free, since 0 is the mouse's. SDL's
// own finger ids are large and change with every touch.
class SdlFingers {
 public:
  // The pointer of a finger going down: the one it has when it is down already, or none when
  // every pointer is taken.
  std::optional<int> press(std::int64_t device, std::int64_t finger);
  // The pointer of a finger that is down, or none.
  std::optional<int> find(std::int64_t device, std::int64_t finger) const;
  // The pointer of a finger being lifted, or none when it is not down; the pointer is free again.
  std::optional<int> lift(std::int64_t device, std::int64_t finger);
  // Lifts every finger that is down, calling `lifted` with each one's pointer.
  template <class Lifted>
  void liftAll(Lifted lifted) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].down) {
        slots_[i].down = false;
        lifted(pointerOf(i));
      }
    }
  }

 private:
  struct Slot {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool down = false;
  };

  std::optional<std::size_t> slotOf(std::int64_t device, std::int64_t finger) const;
  static int pointerOf(std::size_t slot) { return static_cast<int>(slot) + 1; }

  std::array<Slot, Input::kMaxTouches> slots_{};
};

}  // namespace orb
