#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What `orbwright` was asked to do on its command line.
struct CommandLine {
  // Whether a window opens: `Auto` opens one when a display exists (see `displayAvailable`).
  enum class Mode { Auto, Headless, Window };

  bool help = false;
  Mode mode = Mode::Auto;
  // The window's start size in screen coordinates ("--window WxH", "--portrait", "--landscape").
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // "--screenshot FILE": draw offscreen when there is no display, write the last frame there.
  std::string screenshotFile;
  // "--tour DIR": walk past every screen and write a picture of each to DIR.
  std::string tourFolder;
  std::optional<long long> frames;
  std::optional<double> seconds;
  double frameSeconds = 1.0 / 60.0;
  std::string assetsFolder;  // empty: the build's assets folder
  std::string settingsFile;  // empty: "settings.json" in the data folder, when present
  bool logToStderr = false;
  // "--autoplay": the autopilot plays a new player's journey through every level;
  // "--autoplay --level N": level N alone. The results are printed.
  bool autoplay = false;
  // With --screenshot alone: open level N directly.
  std::optional<int> level;
  // "--maze-picture", with --screenshot and --level: the level's maze from above instead of play.
  bool mazePicture = false;
  // "--ads-report [DATA]": summarise the ad decision journal of the data folder (or of DATA, a
  // data folder or a journal file) instead of playing; empty text: the data folder.
  std::optional<std::string> adsReport;
  // "--set key=value" and the shorthands (--data, --language), in order.
  std::vector<std::pair<std::string, std::string>> settings;
  std::string error;  // set when the line could not be read

  // The run writes pictures, so it needs a window (offscreen without a display).
  bool draws() const { return !screenshotFile.empty() || !tourFolder.empty(); }

  static CommandLine parse(int argc, const char* const* argv);
  static std::string usage();
};
