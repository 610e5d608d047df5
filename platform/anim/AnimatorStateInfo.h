#pragma once

#include <string>
#include <string_view>

namespace orb {

// What an animator's layer is playing, as a copy taken when asked.
struct AnimatorStateInfo {
  // Empty while the animator has no states.
  std::string name;
  // Played time over the state's length. The integer part of a looping state counts its
  // finished cycles; a non-looping state holds its last pose from 1 on. A state of length 0
  // reads 1.
  double normalizedTime = 0;
  // The state's length in seconds at speed 1.
  double length = 0;
  bool loop = false;

  bool isName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace orb
