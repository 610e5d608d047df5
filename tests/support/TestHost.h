#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/net/MemoryTransport.h"
#include "platform/sdk/WebViewStandIn.h"
#include "platform/services/HostServices.h"

namespace orb::test {

// A headless host for tests: a fresh world, clock and scene list, and every host service
// installed over a private data folder that is removed afterwards — preferences, device, assets
// (the project's assets folder), HTTP answered in memory, input, the SDK stand-ins, and a physics
// world run in the physics stage. Frames are stepped with an exact frame time; the HTTP stage runs
// every frame.
class TestHost {
 public:
  TestHost();
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  Host& host() { return host_; }
  World& world() { return host_.world(); }
  SceneManager& scenes() { return host_.scenes(); }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  Settings& settings() { return settings_; }
  Prefs& prefs() { return services_->prefs(); }
  Device& device() { return services_->device(); }
  Resources& resources() { return services_->resources(); }
  Http& http() { return services_->http(); }
  MemoryTransport& web() { return *web_; }
  AnalyticsSdkStandIn& analytics() { return services_->analytics(); }
  SocialSdkStandIn& social() { return services_->social(); }
  // The two ad SDKs, configured by `settings()` (keys "sdk.first.*", "sdk.second.*").
  FirstAdSdkStandIn& firstAdSdk() { return services_->firstAdSdk(); }
  SecondAdSdkStandIn& secondAdSdk() { return services_->secondAdSdk(); }
  // The web view; its pages fetch through `http()`.
  WebViewStandIn& webView() { return *webView_; }
  Input& input() { return services_->input(); }
  PhysicsWorld& physics() { return services_->physics(); }

  // Runs `frames` frames of `seconds` each.
  void step(int frames = 1, double seconds = kFrame);
  // Runs frames of `frameSeconds` until at least `seconds` have passed.
  void run(double seconds, double frameSeconds = kFrame);
  // Requests the scene and runs the frame that loads it.
  void loadScene(const std::string& nameOrPath);

  // The device as a player would set it up: language, and locale such as "es_ES".
  void setLanguage(SystemLanguage language) { device().setLanguageOverride(language); }
  void setLocale(const std::string& locale) { device().setLocaleOverride(locale); }
  // Holds the on-screen joystick named "Movement" at (x, y); false when there is none active.
  bool moveJoystick(float x, float y);
  // Answers GETs of exactly `url` on the frame after they are sent.
  void answer(const std::string& url, int status, std::string body);
  // A fresh store on the same file: what a restarted app would read from storage.
  std::unique_ptr<Prefs> reopenPrefs() const;

  static constexpr double kFrame = 1.0 / 50.0;

 private:
  std::filesystem::path dataFolder_;
  Settings settings_;
  MemoryTransport* web_ = nullptr;
  WebViewStandIn* webView_ = nullptr;
  Host host_;
  std::unique_ptr<HostServices> services_;
};

}  // namespace orb::test
