#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/AutopilotPlanner.h"
#include "game/MazeFile.h"

// What keeps a level from being won fairly with three stars, found from its files alone: a coin
// in a level without the coin goal or a card in one without the card goal (either costs a star
// when touched), a second card of a suit (only the first can be destroyed), a card whose suit
// item is missing, and anything she can never reach from her start. Each fault names its cell's
// place in the maze file, as the loader does.
struct AutopilotAudit {
  // `text` is the maze file as read, for the grid's place in it; `source` names it.
  static std::vector<MazeError> check(const MazeFile& maze, std::string_view text,
                                      const std::string& source, AutopilotGoals goals);
};
