/*
 * Builds a headless host with its services over a private data folder, steps its frames, and takes
 * it all down in a fixed order. Tests reach the in-memory web and the web view through raw
 * pointers, while the services own both objects.
 */
#include "tests/support/TestHost.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/input/Joystick.h"

#ifndef ORB_ASSETS_DIR
#define ORB_ASSETS_DIR "assets"
#endif

namespace orb::test {
namespace {

std::filesystem::path makeDataFolder() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter separates hosts within one
  // program.
  auto path = std::filesystem::temp_directory_path() /
              ("orbwright-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

TestHost::TestHost() : dataFolder_(makeDataFolder()) {
  Log::clear();
  auto web = std::make_unique<MemoryTransport>();
  // Taken before the move below, which leaves the local unique_ptr empty.
  web_ = web.get();
  auto webView = std::make_unique<WebViewStandIn>();
  webView_ = webView.get();
  services_ = std::make_unique<HostServices>(
      host_, settings_, ORB_ASSETS_DIR, dataFolder_,
      HostBackends{.transport = std::move(web), .webView = std::move(webView)});
}

TestHost::~TestHost() {
  host_.shutdown();
  // Objects' destroy hooks may still use the services.
  host_.world().destroyAll();
  // The next test starts from the shared fields a fresh process has.
  resetSharedState();
  // Comes before the folder is removed, since the services work on files in it.
  services_.reset();
  // The error_code overload reports failure without throwing, which would end the program in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataFolder_, ec);
}

void TestHost::step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    host_.frame(seconds);
  }
}

void TestHost::run(double seconds, double frameSeconds) {
  // The 1e-9 slack absorbs rounding: if fifty steps of 0.02 sum to a hair under 1, no fifty-first
  // frame runs.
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
