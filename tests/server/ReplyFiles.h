#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace orb::server::test {

// Writes `text` as the reply file of `appId` under the data folder `root`.
inline void writeReply(const std::filesystem::path& root, const std::string& appId,
                       const std::string& text) {
  std::filesystem::create_directories(root / "apps");
  std::ofstream(root / "apps" / (appId + ".json"), std::ios::binary) << text;
}

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orb::server::test
