#pragma once

#include <optional>
#include <vector>

#include "game/MazeFile.h"
#include "platform/core/Behaviour.h"

// Turns the game scene of a level into a picture of its maze from above, for level authors:
// the map camera draws to the screen, framed to fit the whole grid, while the other cameras and
// the heads-up display are put away; the heroine's start, the rabbit, the Queen's patrol route
// and her patrol points are laid on the floor as coloured marks, since play never shows them.
// Add it once the game scene has loaded; it reads the maze of the level being played.
class MazePicture : public orb::Behaviour {
 public:
  // Cells left free around the grid, each way.
  static constexpr float kMarginCells = 0.5f;

  // The cells the Queen walks from one patrol point to the next, in patrol order and back to the
  // first (with random patrols, between every pair of points), by the shortest ways that open
  // borders allow: narrow passages are shut to her.
  static std::vector<std::vector<MazeCell>> patrolRoute(const MazeFile& maze);
  // The map camera's orthographic size (half the view's height, in metres) that shows the whole
  // grid with the margin on a view of `aspect` (width over height). [Limit: aspect > 0]
  static float framing(const MazeFile& maze, float aspect);

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void putAwayTheHud();
  void markFloor();

  std::optional<MazeFile> maze_;
};
