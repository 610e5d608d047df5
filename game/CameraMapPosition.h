#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
}  // namespace orb

// Frames the top-down map camera once per level from a table of level ranges, so that each maze
// fits the map picture.
class CameraMapPosition : public orb::Behaviour {
 public:
  struct LevelRangeCamPosition {
    // First level of the range (inclusive, 1-based) and its end (exclusive).
    int levelStart = 1;
    int levelEnd = 1;
    // Orthographic size of the map camera for these levels.
    float Size = 1;
    // A marker whose world position is the map camera's for these levels.
    orb::Ref<orb::GameObject> transform;
  };

  // The framings, in priority order: the first whose range holds the level wins.
  std::vector<LevelRangeCamPosition> levelRangeCamPositions;

 protected:
  void start() override;
};
