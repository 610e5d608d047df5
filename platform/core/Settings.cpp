/*
 * Looks values up in the flat string map and converts the text each time a typed getter is called,
 * so a missing key and text that does not convert both give the caller's fallback.
 */
#include "platform/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orb {

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

long long Settings::getInt(const std::string& key, long long fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return fallback;
  }
  long long value = 0;
  const std::string& s = it->second;
  // Parsing stops at the first unusable character, so the end test rejects "12px", where it stops
  // after 12. Empty text and overflow set `ec` and give the fallback too.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return (ec == std::errc() && end == s.data() + s.size()) ? value : fallback;
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return fallback;
  }
  double value = 0;
  const std::string& s = it->second;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return (ec == std::errc() && end == s.data() + s.size()) ? value : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) {
    return fallback;
  }
  std::string s = it->second;
  // Taking unsigned char matters: `tolower` is undefined for the negative values a plain char may
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  if (s == "true" || s == "1" || s == "yes" || s == "on") {
    return true;
  }
  if (s == "false" || s == "0" || s == "no" || s == "off") {
    return false;
  }
  return fallback;
}

}  // namespace orb
