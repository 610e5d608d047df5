#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/assets/Resources.h"
#include "platform/core/Host.h"
#include "platform/core/Settings.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/FirstAdSdkStandIn.h"
#include "platform/sdk/SecondAdSdkStandIn.h"
#include "platform/sdk/SocialSdkStandIn.h"
#include "platform/sdk/WebViewStandIn.h"

class AutopilotSession;
class EmbeddedServer;

// The running game: settings, the host with every service installed, and the build's scenes.
class Application {
 public:
  // Reads the settings; false with `error` set when they cannot be used.
  static std::unique_ptr<Application> create(const CommandLine& line, std::string& error);
  ~Application();

  // Runs frames until the frame or time limit of the command line, or until the game quits.
  // Returns the process exit code.
  int run();

  // The names of the scenes loaded so far, in order.
  const std::vector<std::string>& scenesPassed() const { return scenesPassed_; }
  void sceneLoaded(orb::Object* sender, const orb::SceneLoaded& e);

 private:
  Application(const CommandLine& line, orb::Settings settings, std::filesystem::path assets);
  void installServices();
  bool finished(long long frames) const;

  CommandLine line_;
  orb::Settings settings_;
  std::filesystem::path assetsFolder_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<orb::Prefs> prefs_;
  std::unique_ptr<orb::Device> device_;
  std::unique_ptr<orb::Resources> resources_;
  std::unique_ptr<EmbeddedServer> embeddedServer_;
  std::unique_ptr<orb::Http> http_;
  std::unique_ptr<orb::AnalyticsSdkStandIn> analytics_;
  std::unique_ptr<orb::SocialSdkStandIn> social_;
  std::unique_ptr<orb::FirstAdSdkStandIn> firstAdSdk_;
  std::unique_ptr<orb::SecondAdSdkStandIn> secondAdSdk_;
  std::unique_ptr<orb::WebViewStandIn> webView_;
  std::unique_ptr<orb::PhysicsWorld> physics_;
  std::unique_ptr<orb::Input> input_;
  std::vector<std::string> scenesPassed_;
  // With --autoplay.
  std::unique_ptr<AutopilotSession> autopilot_;
  orb::Host host_;  // last, so its shutdown still finds every service
};
