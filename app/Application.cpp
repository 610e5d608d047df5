#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "app/AutopilotSession.h"
#include "app/EmbeddedServer.h"
#include "app/InterruptSignals.h"
#include "app/SettingOverrides.h"
#include "app/SettingsCheck.h"
#include "app/SettingsFile.h"
#include "game/LevelConfiguration.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpOptions.h"
#include "scenes/BuildScenes.h"
#include "scenes/GameScene.h"

#ifndef ORB_ASSETS_DIR
#define ORB_ASSETS_DIR "assets"
#endif

namespace {

namespace fs = std::filesystem;

// The user's settings file: the one named by --settings, else "settings.json" in the data folder
// when there is one.
std::optional<fs::path> userSettingsFile(const CommandLine& line, const orb::Settings& settings) {
  if (!line.settingsFile.empty()) {
    return fs::path(line.settingsFile);
  }
  // The command line decides the data folder, so it applies before the file is looked for.
  orb::Settings located = settings;
  for (const auto& [key, value] : line.settings) {
    located.set(key, value);
  }
  const fs::path file = orb::Resources::defaultDataFolder(located) / "settings.json";
  std::error_code ec;
  return fs::exists(file, ec) ? std::optional(file) : std::nullopt;
}

// The settings layers in order: the assets' file, the user's file, the command line.
bool readSettings(const CommandLine& line, const fs::path& assets, orb::Settings& settings,
                  std::string& error) {
  const std::optional<SettingsFile> shipped = SettingsFile::read(assets / "settings.json", error);
  if (!shipped) {
    return false;
  }
  shipped->applyTo(settings);
  if (const std::optional<fs::path> file = userSettingsFile(line, settings)) {
    const std::optional<SettingsFile> user = SettingsFile::read(*file, error);
    if (!user) {
      return false;
    }
    user->applyTo(settings);
  }
  SettingOverrides(*shipped).applyTo(line.settings, settings);
  return checkSettings(settings, error);
}

// Why --level cannot be played: a catalogue that does not load, with the loader's reason, or a
// level beyond the catalogue, which is a bad command line.
std::optional<StartFailure> levelProblem(const CommandLine& line, const fs::path& assets) {
  if (!line.level) {
    return std::nullopt;
  }
  const LevelConfigurationLoad load = LevelConfiguration::load(assets / kLevelCatalogueAsset);
  if (!load) {
    return StartFailure{load.error, 1};
  }
  const std::size_t levels = load.configuration->Levels.size();
  if (static_cast<std::size_t>(*line.level) <= levels) {
    return std::nullopt;
  }
  return StartFailure{"level " + std::to_string(*line.level) +
                          " does not exist: the catalogue has " + std::to_string(levels) +
                          (levels == 1 ? " level" : " levels"),
                      2};
}

}  // namespace

std::unique_ptr<Application> Application::create(const CommandLine& line, StartFailure& failure) {
  const fs::path assets = line.assetsFolder.empty() ? ORB_ASSETS_DIR : line.assetsFolder;
  orb::Settings settings;
  if (!readSettings(line, assets, settings, failure.message)) {
    failure.exitCode = 1;
    return nullptr;
  }
  if (std::optional<StartFailure> problem = levelProblem(line, assets)) {
    failure = std::move(*problem);
    return nullptr;
  }
  return std::unique_ptr<Application>(new Application(line, std::move(settings), assets));
}

Application::Application(const CommandLine& line, orb::Settings settings,
                         std::filesystem::path assets)
    : line_(line),
      settings_(std::move(settings)),
      assetsFolder_(std::move(assets)),
      dataFolder_(orb::Resources::defaultDataFolder(settings_)) {
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  orb::Log::openFile(dataFolder_ / "orbwright.log");
  // Before any scene, so the mediation only ever reads a server address.
  embeddedServer_ = std::make_unique<EmbeddedServer>(settings_, assetsFolder_ / "server",
                                                     dataFolder_ / "mediation-server.log");
  services_ = std::make_unique<orb::HostServices>(
      host_, settings_, assetsFolder_, dataFolder_,
      orb::HostBackends{.transport = std::make_unique<orb::CurlTransport>(
                            orb::HttpOptions::fromSettings(settings_))});
  host_.scenes().sceneLoaded.subscribe(this, &Application::sceneLoaded);
  if (line_.autoplay) {
    autopilot_ = std::make_unique<AutopilotSession>(line_.level);
  }
  registerBuildScenes(host_.scenes());
}

Application::~Application() {
  // The services' removal may still log.
  services_.reset();
  orb::Log::closeFile();
}

void Application::sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& e) {
  scenesPassed_.push_back(e.scene.name);
  std::cout << "scene: " << e.scene.name << " (at " << orb::Time::unscaledTime() << " s)\n";
  if (autopilot_) {
    autopilot_->sceneLoaded(e.scene.name);
  }
}

bool Application::endless() const {
  return !line_.frames && !line_.seconds && !line_.autoplay;
}

bool Application::finished(long long frames) const {
  if (InterruptSignals::requested()) {
    return true;
  }
  if (line_.frames && frames >= *line_.frames) {
    return true;
  }
  if (line_.seconds && orb::Time::unscaledTime() >= *line_.seconds - 1e-9) {
    return true;
  }
  return services_->device().quitRequested() || (autopilot_ && autopilot_->finished());
}

int Application::run() {
  const InterruptSignals interrupts;
  if (endless()) {
    std::cerr << "orbwright: no --frames, --seconds or --autoplay: running until interrupted "
                 "(press Ctrl-C to stop)\n";
  }
  if (autopilot_) {
    autopilot_->begin(host_.scenes());
  } else {
    host_.scenes().loadScene(0);
  }
  using Clock = std::chrono::steady_clock;
  const auto frameTime = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(line_.frameSeconds));
  Clock::time_point due = Clock::now();
  long long frames = 0;
  while (!finished(frames)) {
    host_.frame(line_.frameSeconds);
    ++frames;
    if (endless()) {
      // Nothing waits for an endless run to end, so it keeps real time instead of a busy core.
      due = std::max(due + frameTime, Clock::now());
      std::this_thread::sleep_until(due);
    }
  }
  host_.shutdown();
  printSummary(frames);
  return autopilot_ ? autopilot_->report(std::cout) : 0;
}

void Application::printSummary(long long frames) const {
  std::cout << "scenes passed:";
  for (std::size_t i = 0; i < scenesPassed_.size(); ++i) {
    std::cout << (i == 0 ? " " : " -> ") << scenesPassed_[i];
  }
  std::cout << "\nframes: " << frames << ", game time: " << orb::Time::time() << " s\n";
}
