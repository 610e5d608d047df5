/*
 * Builds an app's reply from its JSON file and keeps it in a cache. A request first asks the cache
 * with a look at the file; only when that finds nothing is the file opened, parsed and wrapped as
 * a reply.
 */
#include "server/AppDataFolder.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "server/DataFile.h"

namespace orb::server {
namespace {

AppDataFolder::Reply build(const PlainFile& file, const std::string& label) {
  const DataFile::Text data = DataFile::read(file, label);
  if (!data.problem.empty()) {
    return {AppDataFolder::Lookup::Unusable, {}, data.problem};
  }
  // Keep the file's key order on the wire, so a reply reads like the file it came from.
  const nlohmann::ordered_json object = nlohmann::ordered_json::parse(data.text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    return {AppDataFolder::Lookup::Unusable, {}, label + ": not a JSON object"};
  }
  // A file holding {"a": 1}, for example, becomes [{"a":1}].
  return {AppDataFolder::Lookup::Found, nlohmann::ordered_json::array({object}).dump(), {}};
}

}  // namespace

AppDataFolder::AppDataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path AppDataFolder::fileFor(std::int32_t appId) const {
  return root_ / "apps" / (std::to_string(appId) + ".json");
}

AppDataFolder::Reply AppDataFolder::reply(std::int32_t appId) const {
  const std::string name = std::to_string(appId) + ".json";
  const std::string label = "apps/" + name;
  if (const auto kept = cache_->find(label, PlainFile::look(root_, "apps", name))) {
    return *kept;
  }
  const PlainFile file(root_, "apps", name);
  // Every status but Open ends as Unknown, so AppDataEndpoint answers 404 without a reason.
  if (file.status() != PlainFile::Status::Open) {
    return {Lookup::Unknown, {}, {}};
  }
  return *cache_->get(label, file, [&label](const PlainFile& f) { return build(f, label); });
}

}  // namespace orb::server
