#pragma once

#include <string>
#include <vector>

// How a level played by the autopilot ended.
struct AutopilotResult {
  enum class Outcome { Playing, Won, Lost, GaveUp };

  Outcome outcome = Outcome::Playing;
  // Why a level was lost ("QUEEN", "TIME"), or why the autopilot gave up.
  std::string reason;
  int level = 0;
  int stars = 0;
  // Elapsed seconds, or the seconds left of a countdown.
  float time = 0;
  bool countdown = false;
  int coins = 0;
  int maxCoins = 0;
  int cards = 0;
  int maxCards = 0;
  // What keeps the level from being won fairly (AutopilotAudit), one "file:line:column: why"
  // each; the autopilot plays it all the same.
  std::vector<std::string> faults;

  bool finished() const { return outcome != Outcome::Playing; }
  // One line for the console, such as
  // "level 3: won, 3 stars, time 14.2 s, coins 0/0, cards 2/2".
  std::string text() const;
};
