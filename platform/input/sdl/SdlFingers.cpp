/*
 * Keeps fingers in a fixed array where a slot's index plus one is the pointer id. press takes a
 * slot, find looks it up and lift frees it, and all three match fingers through slotOf.
 */
#include "platform/input/sdl/SdlFingers.h"

namespace orb {

std::optional<int> SdlFingers::press(std::int64_t device, std::int64_t finger) {
  if (const std::optional<std::size_t> slot = slotOf(device, finger)) {
    return pointerOf(*slot);
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].down) {
      slots_[i] = {device, finger, true};
      return pointerOf(i);
    }
  }
  return std::nullopt;
}

std::optional<int> SdlFingers::find(std::int64_t device, std::int64_t finger) const {
  const std::optional<std::size_t> slot = slotOf(device, finger);
  return slot ? std::optional<int>(pointerOf(*slot)) : std::nullopt;
}

std::optional<int> SdlFingers::lift(std::int64_t device, std::int64_t finger) {
  const std::optional<std::size_t> slot = slotOf(device, finger);
  if (!slot) {
    return std::nullopt;
  }
  // The ids stay behind in the slot, but slotOf skips slots that are not down, so they match
  // nothing until press overwrites them.
  slots_[*slot].down = false;
  return pointerOf(*slot);
}

std::optional<std::size_t> SdlFingers::slotOf(std::int64_t device, std::int64_t finger) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.down && slot.device == device && slot.finger == finger) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace orb
