#pragma once

#include <optional>

#include "game/MazeInstance.h"

struct MazeResource {
  // Loads "Prefabs/Levels/Labyrinth" + level through Service<orb::Resources>, parses it and
  // instantiates it; nullopt with a logged reason (file, line, column, what was expected).
  static std::optional<MazeInstance> instantiate(int level);
};
