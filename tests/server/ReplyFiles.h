#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ReadFile.h"

namespace orb::server::test {

// Writes `text` as the reply file of `appId` under the data folder `root`.
inline void writeReply(const std::filesystem::path& root, const std::string& appId,
                       const std::string& text) {
  std::filesystem::create_directories(root / "apps");
  std::ofstream(root / "apps" / (appId + ".json"), std::ios::binary) << text;
}

using orb::test::readFile;

}  // namespace orb::server::test
