#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The saved progress in `Service<orb::Prefs>`, and the rules by which the level run and the
// level select change it. Progress only grows through raises, except the level to play and the
// stars of a level, which each win overwrites.
class Progress {
 public:
  // The level the game scene plays, 1-based.
  static constexpr const char* kNivel = "nivel";
  // The highest unlocked level, 1-based.
  static constexpr const char* kNivelTotal = "nivelTotal";
  // The stars of level i + 1 at entry i (an IntArrayStore array): 0 not won yet, else 1 to 3.
  static constexpr const char* kEstrellasArray = "EstrellasArray";
  // 1 once the level select has normalised the stars array.
  static constexpr const char* kActualizado = "actualizado";

  // Writes `value` under `key` when the integer stored there (0 when absent) is lower. True when
  // it wrote.
  static bool raise(const std::string& key, int value);

  // Puts `stars` at entry `level` - 1 of `list`, replacing what was there, or extends the list
  // with zeros so that it becomes that entry. [Limit: level >= 1]
  static void recordStars(std::vector<std::int32_t>& list, int level, int stars);

  // A won level: records its stars in the stored array and raises "nivelTotal" past it. The
  // store is not flushed. [Limit: level >= 1]
  static void recordWin(int level, int stars);

  // A level is starting: raises "nivelTotal" to it.
  static void unlockOnLevelStart(int level);
};
