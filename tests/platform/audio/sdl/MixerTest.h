#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/sdl/AudioMixer.h"
#include "platform/core/Log.h"
#include "tests/platform/assets/WavBytes.h"
#include "tests/platform/audio/sdl/CapturedOutput.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace orb::test {

// Sounds are "heard" above this amplitude and "absent" below the other; a test tone is 0.5.
constexpr double kHeard = 0.1;
constexpr double kAbsent = 0.01;
constexpr double kToneAmplitude = 0.5;
// Two chunks: all audio mixed after this much more reflects a change made now.
constexpr double kSettle = 2.0 * MixerOutput::kChunkFrames / MixerOutput::kSampleRate;

// A mixer on SDL's dummy driver, its output captured, and tone files written in a private folder.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.set("SDL_AUDIODRIVER", "dummy");
    Log::clear();
  }

  void TearDown() override { mixer.reset(); }

  void open() {
    mixer = AudioMixer::open();
    ASSERT_NE(mixer, nullptr);
    mixer->setCapture([this](std::span<const std::int16_t> samples) { output.add(samples); });
  }

  // A mono 16-bit WAV at the mixer's rate holding a cosine of `hz` (starting at its peak, so no
  // frame of it is silent).
  AudioClip tone(double hz, double seconds) {
    const std::uint32_t frames = static_cast<std::uint32_t>(CapturedOutput::frames(seconds));
    std::string samples;
    for (std::uint32_t i = 0; i < frames; ++i) {
      const double value =
          kToneAmplitude * std::cos(2 * std::numbers::pi * hz * i / CapturedOutput::kRate);
      samples +=
          le(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
    }
    const std::string file = std::to_string(static_cast<int>(hz)) + "-" + std::to_string(frames);
    return writeClip(file + ".wav",
                     riff(fmtChunk(MixerOutput::kSampleRate, 1, 16) + chunk("data", samples)));
  }

  AudioClip writeClip(const std::string& fileName, const std::string& bytes) {
    const std::filesystem::path path = folder_.path() / fileName;
    std::ofstream(path, std::ios::binary) << bytes;
    return readAudioClip(path).value_or(AudioClip{path.stem().string(), path, 0});
  }

  // Waits for `seconds` of mixed audio (failing the test when it does not come).
  void wait(double seconds) { ASSERT_TRUE(output.waitFor(seconds)) << "the mixer stopped mixing"; }

  // The amplitude of `hz` in the newest chunk-and-a-bit of output.
  double heard(double hz) { return toneAmplitude(output.last(0.03), hz); }

  const std::filesystem::path& folder() const { return folder_.path(); }

  ScopedEnvironment environment;
  CapturedOutput output;
  std::unique_ptr<AudioMixer> mixer;

 private:
  TempFolder folder_;
};

}  // namespace orb::test
