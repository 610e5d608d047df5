#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/SettingsFile.h"
#include "platform/core/Settings.h"

// The command line's settings ("--set KEY=VALUE" and the shorthands), checked against what the
// game reads before they replace the values of the settings files.
class SettingOverrides {
 public:
  using Override = std::pair<std::string, std::string>;

  // `shipped` is the assets' settings file: its keys are settings, and its numbers say which
  // settings need a number.
  explicit SettingOverrides(const SettingsFile& shipped) : shipped_(shipped) {}

  // Sets each override in `settings`, in order. A key that no part of the game reads is set all
  // the same and logged as a warning; a value that is not a number for a number setting is
  // logged as a warning and dropped, so the setting keeps the value it had.
  void applyTo(const std::vector<Override>& overrides, orb::Settings& settings) const;

  // True when the shipped file has `key` or the code reads it without the file listing it.
  bool isKnown(const std::string& key) const;

 private:
  const SettingsFile& shipped_;
};
