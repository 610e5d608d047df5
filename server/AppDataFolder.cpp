#include "server/AppDataFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>

namespace orb::server {

AppDataFolder::AppDataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AppDataFolder::fileFor(std::int32_t appId) const {
  return root_ / "apps" / (std::to_string(appId) + ".json");
}

AppDataFolder::Reply AppDataFolder::reply(std::int32_t appId) const {
  const std::filesystem::path file = fileFor(appId);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return {Lookup::Unknown, {}};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return {Lookup::Unusable, {}};
  }
  // Keep the file's key order on the wire, so a reply reads like the file it came from.
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(in, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    return {Lookup::Unusable, {}};
  }
  return {Lookup::Found, nlohmann::ordered_json::array({object}).dump()};
}

}  // namespace orb::server
