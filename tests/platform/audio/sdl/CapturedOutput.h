#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/sdl/MixerOutput.h"

namespace orb::test {

// The left channel of everything the mixer sent to the output, kept as the audio thread hands
// it over. Waits count mixed audio, not wall-clock time, so they hold on a slow machine.
class CapturedOutput {
 public:
  static constexpr double kRate = MixerOutput::kSampleRate;

  // Audio thread.
  void add(std::span<const std::int16_t> interleaved) {
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < interleaved.size(); i += MixerOutput::kChannels) {
        left_.push_back(interleaved[i] / 32768.0f);
      }
    }
    mixed_.notify_all();
  }

  // Waits until `seconds` more audio has been mixed; false when it does not come in time.
  bool waitFor(double seconds) {
    std::unique_lock lock(mutex_);
    const std::size_t target = left_.size() + frames(seconds);
    return mixed_.wait_for(lock, std::chrono::seconds(5), [&] { return left_.size() >= target; });
  }

  // The newest `seconds` of output.
  std::vector<float> last(double seconds) const {
    std::lock_guard lock(mutex_);
    const std::size_t count = std::min(frames(seconds), left_.size());
    return {left_.end() - static_cast<std::ptrdiff_t>(count), left_.end()};
  }

  std::vector<float> all() const {
    std::lock_guard lock(mutex_);
    return left_;
  }

  static std::size_t frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable mixed_;
  std::vector<float> left_;
};

// The amplitude (0..1 of full scale) of the `hz` component of `samples`, by a Goertzel filter.
inline double toneAmplitude(const std::vector<float>& samples, double hz) {
  if (samples.empty()) {
    return 0;
  }
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / CapturedOutput::kRate);
  double previous = 0;
  double beforePrevious = 0;
  for (float sample : samples) {
    const double current = sample + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious -
                       coefficient * previous * beforePrevious;
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

}  // namespace orb::test
