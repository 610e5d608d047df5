#include "game/Progress.h"

#include <cassert>

#include "game/IntArrayStore.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

bool Progress::raise(const std::string& key, int value) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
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
  list.resize(index);
  list.push_back(stars);
}

void Progress::recordWin(int level, int stars) {
  std::vector<std::int32_t> list = IntArrayStore::GetIntArray(kEstrellasArray);
  recordStars(list, level, stars);
  IntArrayStore::SetIntArray(kEstrellasArray, list);
  raise(kNivelTotal, level + 1);
}

void Progress::unlockOnLevelStart(int level) {
  raise(kNivelTotal, level);
}
