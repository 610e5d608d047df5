#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace orb {

// The audio device of headless runs and tests: it makes no sound but keeps exact timing on the
// host's wall clock (`Time::unscaledTime()`), so a voice reads as playing for exactly its clip's
// length in unscaled seconds, a looping voice never ends and a paused voice's clock stands
// still. Volume and mute change nothing it reports.
class AudioSilent final : public AudioDevice {
 public:
  VoiceId start(const AudioClip& clip, const VoiceSettings& settings) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId /*voice*/, float /*volume*/) override {}
  void setMuted(VoiceId /*voice*/, bool /*muted*/) override {}
  void setLoop(VoiceId voice, bool loop) override;
  bool isPlaying(VoiceId voice) const override;
  void setMasterVolume(float volume) override { masterVolume_ = volume; }
  float masterVolume() const override { return masterVolume_; }

 private:
  struct Voice {
    VoiceId id = VoiceId::None;
    double clipSeconds = 0;
    // When an unlooped voice ends, in seconds of its own play; a whole number of passes.
    double endsAfter = 0;
    double startedAt = 0;         // wall-clock time at which it would have started unpaused
    double playedWhenPaused = 0;  // while paused
    bool paused = false;
    bool loop = false;
  };
  double played(const Voice& voice) const;
  bool ended(const Voice& voice) const;
  // The voice, or null when it has ended or is unknown.
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;

  std::vector<Voice> voices_;
  std::uint64_t lastId_ = 0;
  float masterVolume_ = 1;
};

}  // namespace orb
