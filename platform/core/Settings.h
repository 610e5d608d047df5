#pragma once

#include <map>
#include <string>

namespace orb {

// Flat key/value settings: "assets/settings.json", then the user's file, then the command line,
// each layer replacing the keys it names. Nested JSON objects flatten to dotted keys
// ("net.connectTimeoutSeconds").
class Settings {
 public:
  void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
  bool has(const std::string& key) const { return values_.count(key) != 0; }

  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  // Numbers that do not parse give the fallback.
  long long getInt(const std::string& key, long long fallback = 0) const;
  double getDouble(const std::string& key, double fallback = 0) const;
  // "true"/"1"/"yes"/"on" (any case) read true, "false"/"0"/"no"/"off" read false.
  bool getBool(const std::string& key, bool fallback = false) const;

  const std::map<std::string, std::string>& all() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace orb
