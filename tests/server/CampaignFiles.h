#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace orb::server::test {

// Writes `text` as the campaign file under the data folder `root`.
inline void writeCampaigns(const std::filesystem::path& root, const std::string& text) {
  std::filesystem::create_directories(root);
  std::ofstream(root / "campaigns.json", std::ios::binary) << text;
}

// Writes `text` as the page `name` under the data folder `root`.
inline void writePage(const std::filesystem::path& root, const std::string& name,
                      const std::string& text) {
  std::filesystem::create_directories(root / "pages");
  std::ofstream(root / "pages" / name, std::ios::binary) << text;
}

}  // namespace orb::server::test
