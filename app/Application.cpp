/*
 * Takes the game from a parsed command line to a process exit code. `create` merges the settings,
 * checks the requested level and opens the window if one is wanted, and constructs the object only
 * when all of that succeeds. `run` then either prints the ads report or goes through `start`,
 * repeated `step` calls and `finish`, which tests may also call themselves in that order. The
 * frame count and the record of failed pictures build up in `step` and are read by `finish`.
 */
#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "app/AdsReport.h"
#include "app/AutopilotSession.h"
#include "app/EmbeddedServer.h"
#include "app/InterruptSignals.h"
#include "app/MazePicture.h"
#include "app/OpenLevel.h"
#include "app/ScreenTour.h"
#include "app/SettingOverrides.h"
#include "app/SettingsCheck.h"
#include "app/SettingsFile.h"
#include "app/WindowFrontEnd.h"
#include "game/LevelConfiguration.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpOptions.h"
#include "platform/window/Window.h"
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
  // These values go into a copy, so the caller's settings stay as they are until `readSettings`
  // applies the command line itself, after the user's file.
  for (const auto& [key, value] : line.settings) {
    located.set(key, value);
  }
  const fs::path file = orb::Resources::defaultDataFolder(located) / "settings.json";
  // With an error code `exists` does not throw, so a folder that cannot be examined counts as
  // having no settings file. A file named on the command line skips this test and is read as
  // given.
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
  // Applied before the user's file is looked for, because the shipped values take part in choosing
  // the data folder that file lives in.
  shipped->applyTo(settings);
  if (const std::optional<fs::path> file = userSettingsFile(line, settings)) {
    const std::optional<SettingsFile> user = SettingsFile::read(*file, error);
    if (!user) {
      return false;
    }
    user->applyTo(settings);
  }
  // Applied last so that the command line wins over both files; the check below then sees only the
  // final merge, not the separate layers.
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
  // Level numbers reach up to and including the catalogue's size: with 12 levels, 12 passes and 13
  // fails with exit code 2.
  if (static_cast<std::size_t>(*line.level) <= levels) {
    return std::nullopt;
  }
  return StartFailure{"level " + std::to_string(*line.level) +
                          " does not exist: the catalogue has " + std::to_string(levels) +
                          (levels == 1 ? " level" : " levels"),
                      2};
}

// A window when asked for one, or when a display exists and headless was not asked for. A
// screenshot without a display draws on SDL's offscreen driver. Null, with `failure` set, when a
// window was asked for and none opens; a window that was only wanted falls back to headless.
std::optional<std::unique_ptr<WindowFrontEnd>> openFrontEnd(const CommandLine& line,
                                                            StartFailure& failure) {
  using Mode = CommandLine::Mode;
  // The result has two layers: an optional holding a null pointer means a headless run, while an
  // empty optional means failure. Callers must test the optional before they look at the pointer.
  if (line.mode == Mode::Headless || (line.mode == Mode::Auto && !orb::displayAvailable())) {
    return std::unique_ptr<WindowFrontEnd>();
  }
  if (line.draws() && !orb::displayAvailable()) {
    // SDL reads this variable when its video side starts, so it has to be set before the window is
    // opened. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  std::string error;
  std::unique_ptr<WindowFrontEnd> frontEnd = WindowFrontEnd::open(line, error);
  if (frontEnd || line.mode == Mode::Auto) {
    if (!frontEnd) {
      orb::Log::warning("no window (" + error + "): running headless");
    }
    return frontEnd;
  }
  failure = StartFailure{"cannot open a window: " + error, 1};
  return std::nullopt;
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
  std::optional<std::unique_ptr<WindowFrontEnd>> frontEnd = openFrontEnd(line, failure);
  if (!frontEnd) {
    return nullptr;
  }
  // The constructor is private, so `make_unique` cannot reach it. The pointer moved out of the
  // optional may be null, which is how the constructor learns that the run is headless.
  return std::unique_ptr<Application>(
      new Application(line, std::move(settings), assets, std::move(*frontEnd)));
}

// The folder is worked out from the member `settings_`, since the parameter has been moved from by
// then. This relies on `settings_` being declared before `dataFolder_` in the class.
Application::Application(const CommandLine& line, orb::Settings settings,
                         std::filesystem::path assets, std::unique_ptr<WindowFrontEnd> frontEnd)
    : line_(line),
      settings_(std::move(settings)),
      assetsFolder_(std::move(assets)),
      dataFolder_(orb::Resources::defaultDataFolder(settings_)),
      frontEnd_(std::move(frontEnd)) {
  // Errors from creating the folder are dropped rather than thrown. The log is opened only
  // afterwards because it lives in that folder.
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  orb::Log::openFile(dataFolder_ / "orbwright.log");
  // Before any scene, so the mediation only ever reads a server address.
  embeddedServer_ = std::make_unique<EmbeddedServer>(settings_, assetsFolder_ / "server",
                                                     dataFolder_ / "mediation-server.log");
  orb::HostBackends backends{
      .transport = std::make_unique<orb::CurlTransport>(orb::HttpOptions::fromSettings(settings_))};
  // The window's part is split around the services: it must fill the backends before they are
  // moved into `HostServices`, and can attach only once the services exist.
  if (frontEnd_) {
    frontEnd_->fill(backends);
  }
  services_ = std::make_unique<orb::HostServices>(host_, settings_, assetsFolder_, dataFolder_,
                                                  std::move(backends));
  if (frontEnd_) {
    frontEnd_->attach(*services_, host_);
  }
  // Subscribed before `start` loads anything, so the first scene is recorded in `scenesPassed_`
  // too.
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
  if (line_.mazePicture && e.scene.name == "Game") {
    orb::GameObject::create("MazePicture")->addComponent<MazePicture>();
  }
}

bool Application::endless() const {
  return !line_.frames && !line_.seconds && !line_.autoplay && line_.tourFolder.empty();
}

bool Application::finished(long long frames) const {
  if (InterruptSignals::requested()) {
    return true;
  }
  if (line_.frames && frames >= *line_.frames) {
    return true;
  }
  // Time added up from fractions can land just under the limit: ten additions of 0.1 give
  // 0.9999999999999999 as a double. Without the tolerance such a run would take one frame more.
  if (line_.seconds && orb::Time::unscaledTime() >= *line_.seconds - 1e-9) {
    return true;
  }
  return services_->device().quitRequested() || (autopilot_ && autopilot_->finished()) ||
         (tour_ && tour_->finished());
}

void Application::start() {
  interrupts_.emplace();
  if (endless()) {
    std::cerr << "orbwright: no --frames, --seconds or --autoplay: running until interrupted "
              << (frontEnd_ ? "(close the window or press Ctrl-C to stop)\n"
                            : "(press Ctrl-C to stop)\n");
  }
  if (frontEnd_) {
    std::cerr << "orbwright: window " << frontEnd_->window().videoDriver() << ' '
              << frontEnd_->window().drawableSize().x << 'x' << frontEnd_->window().drawableSize().y
              << '\n';
  }
  if (!line_.tourFolder.empty()) {
    tour_ = orb::GameObject::create("ScreenTour")->addComponent<ScreenTour>();
  }
  // The autopilot comes first because it was already given the requested level in the constructor;
  // the level is opened directly only when nobody plays automatically.
  if (autopilot_) {
    autopilot_->begin(host_.scenes());
  } else if (line_.level) {
    openLevel(host_.scenes(), *line_.level);
  } else {
    host_.scenes().loadScene(0);
  }
  // The clock starts after the loading calls above, so the time they take does not count towards
  // the first frame.
  lastFrame_ = std::chrono::steady_clock::now();
  due_ = lastFrame_;
}

double Application::nextFrameSeconds() {
  // A window nobody sees (tests, pictures) steps evenly, as a headless run does.
  if (!frontEnd_ || line_.autoplay || line_.draws() || frontEnd_->window().offscreen()) {
    return line_.frameSeconds;
  }
  // A long stall (a dragged window, a breakpoint) must not throw the heroine through a wall.
  constexpr double kLongestFrame = 0.1;
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
  lastFrame_ = now;
  // A 2 s stall advances the game by 0.1 s, and the rest is dropped because `lastFrame_` has
  // already moved to now. The lower bound keeps the step above zero when two readings nearly
  // coincide.
  return std::clamp(seconds, 1e-4, kLongestFrame);
}

bool Application::endFrame(long long frames) {
  if (!frontEnd_) {
    return true;
  }
  bool written = true;
  // `frames` already includes the frame just run, so with a limit of 10 the picture shows the
  // tenth and last frame. Without a frame limit this branch takes no picture.
  if (!line_.screenshotFile.empty() && line_.frames && frames == *line_.frames) {
    written = writeScreenshot(line_.screenshotFile);
  }
  if (ScreenTour* tour = tour_.get(); tour != nullptr && tour->shotDue()) {
    const orb::Vec2 size = frontEnd_->window().drawableSize();
    // A shot called "menu" becomes "menu-portrait.png" at 1080x1920 and "menu.png" at 1920x1080; a
    // square window gets no suffix.
    const std::string name = *tour->shotDue() + (size.y > size.x ? "-portrait" : "") + ".png";
    // The write stands on the left of `&&` so that it is attempted even when the screenshot above
    // failed. The tour is told the shot is taken either way, and the failure survives only in the
    // return value.
    written = writeScreenshot(std::filesystem::path(line_.tourFolder) / name) && written;
    tour->shotTaken();
  }
  frontEnd_->present();
  return written;
}

bool Application::writeScreenshot(const std::filesystem::path& file) const {
  std::string error;
  if (!frontEnd_->writeScreenshot(file, error)) {
    orb::Log::error("screenshot: " + error);
    return false;
  }
  std::cout << "screenshot: " << file.string() << '\n';
  return true;
}

int Application::run() {
  // An empty value selects the journal in the data folder. The report returns before `start`, so
  // no scene is loaded and no summary is printed.
  if (line_.adsReport) {
    AdsReport::read(line_.adsReport->empty() ? dataFolder_ : fs::path(*line_.adsReport))
        .print(std::cout);
    return 0;
  }
  start();
  while (step()) {
  }
  return finish();
}

bool Application::step() {
  if (finished(frames_)) {
    return false;
  }
  host_.frame(nextFrameSeconds());
  ++frames_;
  // `endFrame` must be the left operand: the other way round, one failed picture would
  // short-circuit it and the window would stop being presented.
  picturesWritten_ = endFrame(frames_) && picturesWritten_;
  if (endless() && !frontEnd_) {
    // Nothing waits for an endless run to end, so it keeps real time instead of a busy core.
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(line_.frameSeconds));
    // On time, the deadline moves by exactly one frame time, which keeps the pace even; when late,
    // it becomes now, so lost time is not made up in a burst. With 20 ms frames and a deadline of
    // 100, reaching here at 115 sleeps until 120, while reaching here at 150 does not sleep.
    due_ = std::max(due_ + frameTime, Clock::now());
    std::this_thread::sleep_until(due_);
  }
  return true;
}

int Application::finish() {
  host_.shutdown();
  printSummary(frames_);
  interrupts_.reset();
  const int outcome = autopilot_ ? autopilot_->report(std::cout) : 0;
  bool written = picturesWritten_;
  if (tour_) {
    for (const std::string& missed : tour_->missed()) {
      orb::Log::warning("tour: " + missed);
    }
    written = written && tour_->missed().empty();
  }
  // A picture that could not be written outranks the autopilot's own result; without an autopilot
  // the outcome is 0.
  return written ? outcome : 1;
}

void Application::printSummary(long long frames) const {
  std::cout << "scenes passed:";
  for (std::size_t i = 0; i < scenesPassed_.size(); ++i) {
    std::cout << (i == 0 ? " " : " -> ") << scenesPassed_[i];
  }
  std::cout << "\nframes: " << frames << ", game time: " << orb::Time::time() << " s\n";
}
