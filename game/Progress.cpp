/*
 * Guards the saved progress on both writing and reading. Unlocks go through raise, which refuses
 * to lower a value, and level reads go through readInRange, which pulls bad values back into range
 * and saves the correction. The star list is loaded, changed and stored as a whole.
 */
#include "game/Progress.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "game/IntArrayStore.h"
#include "game/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr int kMostStars = 3;

void reportRepair(const std::string& what, int stored, int used) {
  orb::Log::warning("Progress: stored " + what + " = " + std::to_string(stored) +
                    " is out of range; using " + std::to_string(used));
}

}  // namespace

bool Progress::raise(const std::string& key, int value) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  // An equal or higher value stays: with 5 stored, raising to 3 writes nothing, so replaying an
  // early level locks nothing.
  if (prefs.getInt(key, 0) >= value) {
    return false;
  }
  prefs.setInt(key, value);
  return true;
}

void Progress::recordStars(std::vector<std::int32_t>& list, int level, int stars) {
  assert(level >= 1 && "Progress::recordStars: levels are counted from 1");
  const auto index = static_cast<std::size_t>(level - 1);
  if (list.size() > index) {
    list[index] = stars;
    return;
  }
  // With one entry stored and level 4 won, index is 3: resize adds two zeros and push_back makes
  // the new entry the fourth.
  list.resize(index);
  list.push_back(stars);
}

void Progress::recordWin(int level, int stars) {
  std::vector<std::int32_t> list = IntArrayStore::GetIntArray(ProgressKeys::kEstrellasArray);
  recordStars(list, level, stars);
  IntArrayStore::SetIntArray(ProgressKeys::kEstrellasArray, list);
  // Winning level 3 unlocks level 4, unless a higher level is already stored.
  raise(ProgressKeys::kNivelTotal, level + 1);
}

void Progress::unlockOnLevelStart(int level) {
  raise(ProgressKeys::kNivelTotal, level);
}

int Progress::levelToPlay(int levels) {
  assert(levels >= 1 && "Progress::levelToPlay: a catalogue holds at least one level");
  return readInRange(ProgressKeys::kNivel, 1, 1, levels);
}

int Progress::unlockedLevel(int absent) {
  return readInRange(ProgressKeys::kNivelTotal, absent, 1, std::numeric_limits<int>::max());
}

bool Progress::repairStars(std::vector<std::int32_t>& stars) {
  bool repaired = false;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // A stored 5 becomes 3 and a stored -1 becomes 0. Only the vector changes here, not the store.
    const std::int32_t used = std::clamp(stars[i], 0, kMostStars);
    if (used != stars[i]) {
      reportRepair(
          "\"" + std::string(ProgressKeys::kEstrellasArray) + "\"[" + std::to_string(i) + "]",
          stars[i], used);
      stars[i] = used;
      repaired = true;
    }
  }
  return repaired;
}

int Progress::readInRange(const std::string& key, int absent, int lowest, int highest) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  // Handled before the clamp, so a caller's default is returned as it is, even outside the range,
  // and is not written to the store.
  if (!prefs.hasKey(key)) {
    return absent;
  }
  const int stored = prefs.getInt(key, absent);
  const int used = std::clamp(stored, lowest, highest);
  if (used != stored) {
    reportRepair("\"" + key + "\"", stored, used);
    prefs.setInt(key, used);
  }
  return used;
}
