#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Level.h"

struct LevelConfigurationLoad;

// The level catalogue: every level's goals and star times, read from a data file such as
//   {"levels": [{"types": ["COINS", "CARDS"],
//                "timeForStars": {"Star1": 30, "Star2": 60, "Star3": 90}}, ...]}
class LevelConfiguration {
 public:
  // Entry i describes level i + 1.
  std::vector<Level> Levels;

  // Reads the catalogue file. On failure the result holds no configuration and an error that
  // names the file and, for a bad level, its index and the field that is wrong.
  static LevelConfigurationLoad load(const std::filesystem::path& file);
  // The same for catalogue text; `source` names it in errors.
  static LevelConfigurationLoad parse(std::string_view text, const std::string& source);
};

// The outcome of reading a catalogue: a configuration, or why there is none.
struct LevelConfigurationLoad {
  std::optional<LevelConfiguration> configuration;
  std::string error;

  explicit operator bool() const { return configuration.has_value(); }
};
