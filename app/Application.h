#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InterruptSignals.h"
#include "app/ScreenTour.h"
#include "platform/core/Host.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/services/HostServices.h"

class AutopilotSession;
class EmbeddedServer;
class WindowFrontEnd;

// Why the game cannot start, and the process exit code that says so.
struct StartFailure {
  std::string message;
  // 2 when the command line asks for what the assets do not have (a level beyond the
  // catalogue), as for any other bad command line; 1 when the settings or the catalogue cannot
  // be used.
  int exitCode = 1;
};

// The running game: settings, the host with every service installed, and the build's scenes.
class Application {
 public:
  // Reads and checks the settings (assets/settings.json, the user's file, the command line) and,
  // with --level, the catalogue; nothing, with `failure` set, when the game cannot start.
  static std::unique_ptr<Application> create(const CommandLine& line, StartFailure& failure);
  ~Application();

  // Runs frames until the frame or time limit of the command line, the autopilot's end, the game
  // quitting (closing the window), or SIGINT/SIGTERM. With no limit and no autopilot it says so on
  // stderr first and paces the frames to their frame time. Returns the process exit code: with
  // --screenshot, 1 when the picture cannot be written.
  int run();
  // The same run a frame at a time, for tests that act between frames: `start` once, then
  // `step` until it returns false, then `finish` for the exit code.
  void start();
  bool step();
  int finish();

  // The names of the scenes loaded so far, in order.
  const std::vector<std::string>& scenesPassed() const { return scenesPassed_; }
  void sceneLoaded(orb::Object* sender, const orb::SceneLoaded& e);

 private:
  Application(const CommandLine& line, orb::Settings settings, std::filesystem::path assets,
              std::unique_ptr<WindowFrontEnd> frontEnd);
  bool endless() const;
  bool finished(long long frames) const;
  // The seconds the next frame advances: the clock's when a person plays in a window they see,
  // else the fixed frame time.
  double nextFrameSeconds();
  // After a frame: the screenshot when it is due, then the window shows the frame.
  bool endFrame(long long frames);
  bool writeScreenshot(const std::filesystem::path& file) const;
  void printSummary(long long frames) const;

  CommandLine line_;
  orb::Settings settings_;
  std::filesystem::path assetsFolder_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<EmbeddedServer> embeddedServer_;
  // With a window; it outlives the services that draw into it.
  std::unique_ptr<WindowFrontEnd> frontEnd_;
  orb::Host host_;
  std::unique_ptr<orb::HostServices> services_;
  std::vector<std::string> scenesPassed_;
  // With --autoplay.
  std::unique_ptr<AutopilotSession> autopilot_;
  // With --tour.
  orb::Ref<ScreenTour> tour_;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point due_{};
  long long frames_ = 0;
  bool picturesWritten_ = true;
  std::optional<InterruptSignals> interrupts_;
};
