#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace orb::test {

// A headless host for tests: a fresh world, clock and scene list, a private data folder that is
// removed afterwards, and frames stepped with an exact frame time.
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

  // Runs `frames` frames of `seconds` each.
  void step(int frames = 1, double seconds = kFrame);
  // Runs frames of `frameSeconds` until at least `seconds` have passed.
  void run(double seconds, double frameSeconds = kFrame);
  // Requests the scene and runs the frame that loads it.
  void loadScene(const std::string& nameOrPath);

  static constexpr double kFrame = 1.0 / 50.0;

 private:
  std::filesystem::path dataFolder_;
  Host host_;
};

}  // namespace orb::test
