#pragma once

#include <cstdint>

// The goals a level can have; a level may combine several.
enum class TypeGame : std::int32_t {
  // Reach the exit before the countdown ends; the clock counts down from Star3.
  TIMEKEEPER = 0,
  // Collect the coins; the coin counter is shown.
  COINS = 1,
  // Destroy the cards; the card tally is shown.
  CARDS = 2,
};
