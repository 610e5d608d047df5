#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What `orbwright` was asked to do on its command line.
struct CommandLine {
  bool help = false;
  bool headless = true;  // the only mode until the window arrives
  std::optional<long long> frames;
  std::optional<double> seconds;
  double frameSeconds = 1.0 / 60.0;
  std::string assetsFolder;  // empty: the build's assets folder
  std::string settingsFile;  // empty: "settings.json" in the data folder, when present
  bool logToStderr = false;
  // "--autoplay": the autopilot plays a new player's journey through every level;
  // "--autoplay --level N": level N alone. The results are printed.
  bool autoplay = false;
  std::optional<int> level;
  // "--set key=value" and the shorthands (--data, --language), in order.
  std::vector<std::pair<std::string, std::string>> settings;
  std::string error;  // set when the line could not be read

  static CommandLine parse(int argc, const char* const* argv);
  static std::string usage();
};
