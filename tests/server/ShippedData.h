#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace orb::server::test {

inline const std::filesystem::path kShippedAssets = ORB_ASSETS_DIR;

// The app id the shipped settings send to the mediation server, as the query writes it.
inline std::string shippedAppId() {
  std::ifstream in(kShippedAssets / "settings.json");
  return nlohmann::json::parse(in).at("appId").dump();
}

}  // namespace orb::server::test
