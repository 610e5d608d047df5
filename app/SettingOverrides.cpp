#include "app/SettingOverrides.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/core/Log.h"

namespace {

// Settings the code reads that the shipped file need not list: the command line's shorthands
// (--data, --language), which hold even with another assets folder, and the ad inspector's,
// whose default differs by build.
constexpr std::array<std::string_view, 4> kReadKeys = {"dataFolder", "device.language",
                                                       "ads.inspector", "ads.journal.maxBytes"};
// Families of settings read by name: the test ad units and the SDK stand-ins' simulated
// behaviour, per SDK and per ad kind ("sdk.first.fill", "sdk.second.rewarded.loadFrames").
constexpr std::array<std::string_view, 3> kReadPrefixes = {"ads.admob.test.", "sdk.first.",
                                                           "sdk.second."};

bool isNumber(const std::string& text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool SettingOverrides::isKnown(const std::string& key) const {
  return shipped_.values().has(key) || std::ranges::find(kReadKeys, key) != kReadKeys.end() ||
         std::ranges::any_of(kReadPrefixes,
                             [&key](std::string_view prefix) { return key.starts_with(prefix); });
}

void SettingOverrides::applyTo(const std::vector<Override>& overrides,
                               orb::Settings& settings) const {
  for (const auto& [key, value] : overrides) {
    if (!isKnown(key)) {
      orb::Log::warning("--set " + key + ": no part of the game reads this setting (misspelt?)");
    } else if (shipped_.isNumber(key) && !isNumber(value)) {
      orb::Log::warning("--set " + key + ": \"" + value + "\" is not a number; the setting keeps " +
                        settings.getString(key));
      continue;
    }
    settings.set(key, value);
  }
}
