#include "app/Application.h"

#include <iostream>

#include "app/AutopilotSession.h"
#include "app/EmbeddedServer.h"
#include "app/SettingsFile.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpOptions.h"
#include "platform/prefs/PrefsLifecycle.h"
#include "scenes/BuildScenes.h"

#ifndef ORB_ASSETS_DIR
#define ORB_ASSETS_DIR "assets"
#endif

std::unique_ptr<Application> Application::create(const CommandLine& line, std::string& error) {
  const std::filesystem::path assets =
      line.assetsFolder.empty() ? ORB_ASSETS_DIR : line.assetsFolder;
  orb::Settings settings;
  if (!readSettingsFile(assets / "settings.json", settings, error)) {
    return nullptr;
  }
  // The command line decides the data folder, so apply it before looking for the user's file.
  for (const auto& [key, value] : line.settings) {
    settings.set(key, value);
  }
  const std::filesystem::path userFile =
      line.settingsFile.empty() ? orb::Resources::defaultDataFolder(settings) / "settings.json"
                                : std::filesystem::path(line.settingsFile);
  if (!line.settingsFile.empty() || std::filesystem::exists(userFile)) {
    if (!readSettingsFile(userFile, settings, error)) {
      return nullptr;
    }
    for (const auto& [key, value] : line.settings) {
      settings.set(key, value);
    }
  }
  return std::unique_ptr<Application>(new Application(line, std::move(settings), assets));
}

Application::Application(const CommandLine& line, orb::Settings settings,
                         std::filesystem::path assets)
    : line_(line),
      settings_(std::move(settings)),
      assetsFolder_(std::move(assets)),
      dataFolder_(orb::Resources::defaultDataFolder(settings_)) {
  orb::Log::setStderr(line_.logToStderr);
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  orb::Log::openFile(dataFolder_ / "orbwright.log");
  // Before any scene, so the mediation only ever reads a server address.
  embeddedServer_ = std::make_unique<EmbeddedServer>(settings_, assetsFolder_ / "server",
                                                     dataFolder_ / "mediation-server.log");
  installServices();
  host_.scenes().sceneLoaded.subscribe(this, &Application::sceneLoaded);
  if (line_.autoplay) {
    autopilot_ = std::make_unique<AutopilotSession>(line_.level);
  }
  registerBuildScenes(host_.scenes());
}

Application::~Application() {
  host_.shutdown();
  // Objects' destroy hooks may still use the services.
  host_.world().destroyAll();
  orb::Service<orb::WebView>::uninstall(webView_.get());
  orb::Service<orb::SecondAdSdk>::uninstall(secondAdSdk_.get());
  orb::Service<orb::FirstAdSdk>::uninstall(firstAdSdk_.get());
  orb::Service<orb::SocialSdk>::uninstall(social_.get());
  orb::Service<orb::AnalyticsSdk>::uninstall(analytics_.get());
  orb::Service<orb::Http>::uninstall(http_.get());
  orb::Service<orb::Resources>::uninstall(resources_.get());
  orb::Service<orb::Device>::uninstall(device_.get());
  orb::Service<orb::Prefs>::uninstall(prefs_.get());
  orb::Service<orb::PhysicsWorld>::uninstall(physics_.get());
  orb::Service<orb::Input>::uninstall(input_.get());
  orb::Service<orb::Settings>::uninstall(&settings_);
  orb::Log::closeFile();
}

void Application::installServices() {
  orb::Service<orb::Settings>::install(&settings_);
  prefs_ = std::make_unique<orb::Prefs>(dataFolder_ / "prefs.db");
  orb::Service<orb::Prefs>::install(prefs_.get());
  device_ = std::make_unique<orb::Device>(settings_, dataFolder_);
  orb::Service<orb::Device>::install(device_.get());
  resources_ = std::make_unique<orb::Resources>(assetsFolder_, dataFolder_);
  orb::Service<orb::Resources>::install(resources_.get());
  http_ = std::make_unique<orb::Http>(
      std::make_unique<orb::CurlTransport>(orb::HttpOptions::fromSettings(settings_)));
  orb::Service<orb::Http>::install(http_.get());
  analytics_ = std::make_unique<orb::AnalyticsSdkStandIn>(dataFolder_);
  orb::Service<orb::AnalyticsSdk>::install(analytics_.get());
  social_ = std::make_unique<orb::SocialSdkStandIn>(dataFolder_);
  orb::Service<orb::SocialSdk>::install(social_.get());
  firstAdSdk_ = std::make_unique<orb::FirstAdSdkStandIn>(settings_);
  orb::Service<orb::FirstAdSdk>::install(firstAdSdk_.get());
  secondAdSdk_ = std::make_unique<orb::SecondAdSdkStandIn>(settings_);
  orb::Service<orb::SecondAdSdk>::install(secondAdSdk_.get());
  webView_ = std::make_unique<orb::WebViewStandIn>();
  orb::Service<orb::WebView>::install(webView_.get());
  physics_ = std::make_unique<orb::PhysicsWorld>();
  orb::Service<orb::PhysicsWorld>::install(physics_.get());
  physics_->attach(host_);
  input_ = std::make_unique<orb::Input>();
  orb::Service<orb::Input>::install(input_.get());
  host_.stages().input = [this] { input_->beginFrame(); };

  host_.stages().network = [this] { http_->poll(); };
  orb::flushPrefsWithHost(host_, *prefs_);
}

void Application::sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& e) {
  scenesPassed_.push_back(e.scene.name);
  std::cout << "scene: " << e.scene.name << " (at " << orb::Time::unscaledTime() << " s)\n";
  if (autopilot_) {
    autopilot_->sceneLoaded(e.scene.name);
  }
}

bool Application::finished(long long frames) const {
  if (line_.frames && frames >= *line_.frames) {
    return true;
  }
  if (line_.seconds && orb::Time::unscaledTime() >= *line_.seconds - 1e-9) {
    return true;
  }
  return device_->quitRequested() || (autopilot_ && autopilot_->finished());
}

int Application::run() {
  if (autopilot_) {
    autopilot_->begin(host_.scenes());
  } else {
    host_.scenes().loadScene(0);
  }
  long long frames = 0;
  while (!finished(frames)) {
    host_.frame(line_.frameSeconds);
    ++frames;
  }
  host_.shutdown();
  std::cout << "scenes passed:";
  for (std::size_t i = 0; i < scenesPassed_.size(); ++i) {
    std::cout << (i == 0 ? " " : " -> ") << scenesPassed_[i];
  }
  std::cout << "\nframes: " << frames << ", game time: " << orb::Time::time() << " s\n";
  return autopilot_ ? autopilot_->report(std::cout) : 0;
}
