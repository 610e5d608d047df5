#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orb::test {

// The copies of "prefs.db" that the store moved aside in `folder`, without their companions.
inline std::vector<std::filesystem::path> asideFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

}  // namespace orb::test
