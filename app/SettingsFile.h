#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Settings.h"

// One settings file, flattened: nested objects become dotted keys ("net.maxRedirects"), strings
// keep their text, numbers, booleans and arrays their JSON text; nulls are left out.
class SettingsFile {
 public:
  // Reads `file`. Nothing, with `error` set, when it is missing, a folder, unreadable, not valid
  // JSON (the error gives the line and column), nested deeper than orb::Json::kMaxDepth, or not
  // a JSON object.
  static std::optional<SettingsFile> read(const std::filesystem::path& file, std::string& error);
  // The same for the text of a file; `source` names it in errors.
  static std::optional<SettingsFile> parse(std::string_view text, const std::string& source,
                                           std::string& error);

  const orb::Settings& values() const { return values_; }
  // True when the file gives `key` a JSON number.
  bool isNumber(const std::string& key) const { return numbers_.count(key) != 0; }
  // Sets every key of this file in `settings`, replacing the values it held.
  void applyTo(orb::Settings& settings) const;

 private:
  orb::Settings values_;
  std::set<std::string> numbers_;
};
