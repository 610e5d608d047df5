#pragma once

#include <vector>

#include "game/TimeStars.h"
#include "game/TypeGame.h"

// One level's catalogue record, copied by the level run at the start of the level.
struct Level {
  // The goals, processed by the level run in this order.
  std::vector<TypeGame> types;
  TimeStars timeForStars;

  friend bool operator==(const Level&, const Level&) = default;
};
