#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The saved progress in `Service<orb::Prefs>`, and the rules by which the level run and the
// level select change it. Progress only grows through raises, except the level to play and the
// stars of a level, which each win overwrites.
class Progress {
 public:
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

  // The stored "nivel" as a level of a catalogue of `levels` levels (1 when absent). A stored
  // value outside 1 to `levels` reads as the nearest of them and is repaired in the store. Every
  // reader of the level to play goes through here, so that all agree on it; one that does not
  // know the catalogue leaves `levels` out, and then only values below 1 are repaired.
  // [Limit: levels >= 1]
  static int levelToPlay(int levels = std::numeric_limits<int>::max());
  // The stored "nivelTotal" (`absent` when absent). A stored value below 1 would lock the first
  // level for good: it reads as 1 and is repaired in the store. Values past the last level
  // stay, since winning the last level stores one.
  static int unlockedLevel(int absent);
  // Brings every entry of a stars array within 0 to 3, naming each entry it changes in the
  // log. True when it changed one, so that the caller stores the repaired array.
  static bool repairStars(std::vector<std::int32_t>& stars);

 private:
  // The integer under `key`, or `absent` when the key is absent. A stored value outside
  // `lowest` to `highest` is logged, read as the nearest bound and written back in its place,
  // so the next flush keeps the repair and later reads find a valid value. [Limit: lowest <=
  // highest]
  static int readInRange(const std::string& key, int absent, int lowest, int highest);
};
