#pragma once

#include <cstdint>

namespace orb {

// The host's clock, read by components. The host writes it at the start of every frame and around
// each physics step. All values are in seconds.
class Time {
 public:
  // Scaled time of this frame (the fixed step inside per-physics-step hooks).
  static double deltaTime() { return s().inFixedStep ? s().fixedDeltaTime : s().deltaTime; }
  static double unscaledDeltaTime() { return s().unscaledDeltaTime; }
  static double fixedDeltaTime() { return s().fixedDeltaTime; }
  // Scaled seconds since the host started.
  static double time() { return s().time; }
  // Wall-clock seconds since the host started (a headless host counts its given frame times).
  static double unscaledTime() { return s().unscaledTime; }
  static double realtimeSinceStartup() { return s().unscaledTime; }
  static double timeScale() { return s().timeScale; }
  // 0 stops scaled waits, physics steps and every clock that reads `deltaTime`. Negative values
  // are treated as 0.
  static void setTimeScale(double scale) { s().timeScale = scale < 0 ? 0 : scale; }
  static std::int64_t frameCount() { return s().frameCount; }

  struct State {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double fixedAccumulator = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  // For the host only.
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace orb
