#include "app/SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

void flatten(const nlohmann::json& node, const std::string& prefix, orb::Settings& out) {
  for (const auto& [key, value] : node.items()) {
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      flatten(value, name, out);
    } else if (value.is_string()) {
      out.set(name, value.get<std::string>());
    } else if (!value.is_null()) {
      out.set(name, value.dump());
    }
  }
}

}  // namespace

bool readSettingsFile(const std::filesystem::path& file, orb::Settings& settings,
                      std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the settings file " + file.string();
    return false;
  }
  nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the settings file " + file.string() + " is not a JSON object";
    return false;
  }
  orb::Settings read;
  flatten(root, "", read);
  for (const auto& [key, value] : read.all()) {
    settings.set(key, value);
  }
  return true;
}
