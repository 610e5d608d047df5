#pragma once

#include <memory>
#include <string>

namespace orb {

// SDL's audio subsystem with SDL_mixer open on it: 44.1 kHz, signed 16-bit stereo in the host's
// byte order, mixed in chunks of 1,024 frames (23 ms) on SDL's audio thread. SDL_mixer keeps a
// single mixer per process, so at most one output may be open at a time. Main thread only.
class MixerOutput {
 public:
  static constexpr int kSampleRate = 44100;  // [Hz]
  static constexpr int kChannels = 2;        // interleaved left, right
  static constexpr int kChunkFrames = 1024;

  // The machine's sound output. When none opens (no sound card, no sound server, a driver named
  // that does not exist) it opens SDL's "dummy" driver instead, which mixes on time into nothing,
  // and logs one warning that sound is off and why. Null, after logging why, only when even the
  // dummy driver fails.
  static std::unique_ptr<MixerOutput> open();
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // The name of SDL's audio driver ("pulseaudio", "alsa", "dummy").
  std::string driver() const;

 private:
  MixerOutput() = default;
};

}  // namespace orb
