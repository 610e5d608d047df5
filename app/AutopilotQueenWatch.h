#pragma once

#include <vector>

#include "game/MazeFile.h"
#include "platform/core/Math.h"

// Where the Queen could notice the heroine soon: cells whose walking distance from her, now or a
// moment ahead on her way, is under her detection distance plus a margin. She walks the maze as
// the heroine does, except that narrow passages are shut to her.
class AutopilotQueenWatch {
 public:
  // Metres of walking distance kept beyond her detection distance.
  static constexpr float kMargin = 3.0f;
  // Seconds of her walk looked ahead.
  static constexpr float kLookAhead = 1.0f;

  AutopilotQueenWatch(const MazeFile& maze, float detectionDistance)
      : maze_(maze), reach_(detectionDistance + kMargin) {}

  // The cells to keep out of, for the Queen at `position` walking at `velocity`.
  std::vector<MazeCell> danger(orb::Vec3 position, orb::Vec3 velocity) const;
  // Walking metres from the Queen to every cell (negative where she cannot go), row by row.
  std::vector<float> distances(orb::Vec3 position, orb::Vec3 velocity) const;

 private:
  const MazeFile& maze_;
  float reach_;
};
