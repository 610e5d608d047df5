#include "tests/support/TestHost.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/Service.h"
#include "platform/input/Joystick.h"
#include "platform/prefs/PrefsLifecycle.h"

#ifndef ORB_ASSETS_DIR
#define ORB_ASSETS_DIR "assets"
#endif

namespace orb::test {
namespace {

std::filesystem::path makeDataFolder() {
  static std::atomic<int> counter{0};
  auto path = std::filesystem::temp_directory_path() /
              ("orbwright-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

TestHost::TestHost() : dataFolder_(makeDataFolder()) {
  Log::clear();
  prefs_ = std::make_unique<Prefs>(dataFolder_ / "prefs.db");
  device_ = std::make_unique<Device>(settings_, dataFolder_);
  resources_ = std::make_unique<Resources>(ORB_ASSETS_DIR, dataFolder_);
  auto web = std::make_unique<MemoryTransport>();
  web_ = web.get();
  http_ = std::make_unique<Http>(std::move(web));
  analytics_ = std::make_unique<AnalyticsSdkStandIn>(dataFolder_);
  social_ = std::make_unique<SocialSdkStandIn>(dataFolder_);
  firstAdSdk_ = std::make_unique<FirstAdSdkStandIn>(settings_);
  secondAdSdk_ = std::make_unique<SecondAdSdkStandIn>(settings_);
  webView_ = std::make_unique<WebViewStandIn>();
  input_ = std::make_unique<Input>();
  physics_ = std::make_unique<PhysicsWorld>();

  Service<Settings>::install(&settings_);
  Service<Prefs>::install(prefs_.get());
  Service<Device>::install(device_.get());
  Service<Resources>::install(resources_.get());
  Service<Http>::install(http_.get());
  Service<AnalyticsSdk>::install(analytics_.get());
  Service<SocialSdk>::install(social_.get());
  Service<FirstAdSdk>::install(firstAdSdk_.get());
  Service<SecondAdSdk>::install(secondAdSdk_.get());
  Service<WebView>::install(webView_.get());
  Service<Input>::install(input_.get());
  Service<PhysicsWorld>::install(physics_.get());
  physics_->attach(host_);
  host_.stages().input = [this] { input_->beginFrame(); };
  flushPrefsWithHost(host_, *prefs_);
  host_.stages().network = [this] { http_->poll(); };
}

TestHost::~TestHost() {
  host_.shutdown();
  // Objects' destroy hooks may still use the services.
  host_.world().destroyAll();
  Service<PhysicsWorld>::uninstall(physics_.get());
  Service<Input>::uninstall(input_.get());
  Service<WebView>::uninstall(webView_.get());
  Service<SecondAdSdk>::uninstall(secondAdSdk_.get());
  Service<FirstAdSdk>::uninstall(firstAdSdk_.get());
  Service<SocialSdk>::uninstall(social_.get());
  Service<AnalyticsSdk>::uninstall(analytics_.get());
  Service<Http>::uninstall(http_.get());
  Service<Resources>::uninstall(resources_.get());
  Service<Device>::uninstall(device_.get());
  Service<Prefs>::uninstall(prefs_.get());
  Service<Settings>::uninstall(&settings_);
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void TestHost::step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    host_.frame(seconds);
  }
}

void TestHost::run(double seconds, double frameSeconds) {
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < end) {
    host_.frame(frameSeconds);
  }
}

void TestHost::loadScene(const std::string& nameOrPath) {
  scenes().loadScene(nameOrPath);
  step();
}

bool TestHost::moveJoystick(float x, float y) {
  Joystick* joystick = Joystick::find("Movement");
  if (joystick == nullptr) {
    return false;
  }
  joystick->setAxes(x, y);
  return true;
}

void TestHost::answer(const std::string& url, int status, std::string body) {
  HttpResponse reply;
  reply.status = status;
  reply.body = std::move(body);
  web_->answer(url, std::move(reply));
}

std::unique_ptr<Prefs> TestHost::reopenPrefs() const {
  return std::make_unique<Prefs>(dataFolder_ / "prefs.db");
}

}  // namespace orb::test
