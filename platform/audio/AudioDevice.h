#pragma once

#include <cstdint>

namespace orb {

struct AudioClip;

// One sound started on the device. A device never reuses a handle, so the handle of a voice that
// has ended or was stopped reads as not playing for good. `None` is no voice.
enum class VoiceId : std::uint64_t { None = 0 };

// How a voice starts.
struct VoiceSettings {
  float volume = 1;    // gain before the master volume [Limit: 0..1]
  bool loop = false;   // starts again at its end until stopped or no longer looping
  bool muted = false;  // plays on, and keeps its timing, without being heard
};

// The machine's sound output, reached through `installedAudioDevice()`. Clips play on the wall
// clock (unscaled seconds): the time scale never slows or stops them.
//
// Every call is made on the main thread. A backend that mixes on an audio thread of its own
// hands the calls over to it and answers `isPlaying` from the main thread's side.
//
// A call with `VoiceId::None`, or with the handle of a voice that has ended or was stopped, has
// no effect (and `isPlaying` gives false).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts `clip` from its beginning, overlapping whatever sounds already, and returns its
  // voice; `None` when the device cannot play the clip.
  virtual VoiceId start(const AudioClip& clip, const VoiceSettings& settings) = 0;
  // Holds the voice where it is; `resume` continues it from there. Pausing a paused voice, or
  // resuming one that is not paused, has no effect.
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  // Ends the voice at once.
  virtual void stop(VoiceId voice) = 0;

  // [Limit: 0..1]
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setMuted(VoiceId voice, bool muted) = 0;
  // A voice that stops looping ends at the end of the pass it is in.
  virtual void setLoop(VoiceId voice, bool loop) = 0;

  // The voice is sounding now, or would be if it were not muted: it has not ended, was not
  // stopped and is not paused. A voice ends when its clip's length in seconds has played,
  // counting only unpaused time; a looping voice never ends.
  virtual bool isPlaying(VoiceId voice) const = 0;

  // The gain applied to every voice on top of its own; 1 when the device is made.
  // [Limit: 0..1]
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
};

// The installed `Service<AudioDevice>`, or else this process's silent device, so headless runs
// and tests play sound without installing one. Install a device before any sound starts and keep
// it until every audio source is gone: a voice started on one device is unknown to another.
AudioDevice& installedAudioDevice();

}  // namespace orb
