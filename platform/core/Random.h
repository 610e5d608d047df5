#pragma once

#include <cstdint>
#include <random>

namespace orb {

// The game's random numbers: one seeded generator for the whole process, so a headless run with
// a fixed seed repeats exactly.
class Random {
 public:
  static void seed(std::uint64_t value) { engine().seed(value); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
      return minInclusive;
    }
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
  }
  // A float in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
      return minInclusive;
    }
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine());
  }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{0x0b5eedULL};
    return e;
  }
};

}  // namespace orb
