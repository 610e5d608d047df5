#include "tests/support/TestHost.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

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
}

TestHost::~TestHost() {
  host_.shutdown();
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

}  // namespace orb::test
