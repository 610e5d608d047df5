#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Behaviour.h"

namespace orb {

struct AudioClip;

// Plays clips on `installedAudioDevice()`. `play` runs the source's own clip (restarting it);
// `playOneShot` adds a voice that overlaps whatever sounds already. Sound runs on the wall clock:
// a time scale of 0 does not stop it. A muted source still plays (silently) and keeps its
// timing. Destroying the source stops its voices.
class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Takes effect at the next `play`.
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

  // Mute and volume apply at once to every voice of the source; looping to its own clip only
  // (one-shot voices never loop).
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  float volume() const { return volume_; }
  // Gain before the master volume, clamped to 0..1.
  void setVolume(float volume);

  // Starts the source's clip from the beginning; nothing without a clip.
  void play();
  // Adds an overlapping voice of `clip`; nothing for an empty clip.
  void playOneShot(std::shared_ptr<const AudioClip> clip);
  // Holds the source's own clip where it is (one-shot voices go on); `unPause` continues it.
  void pause();
  void unPause();
  void stop();

  // Some voice of this source is sounding now (or would be, if muted); a paused clip is not.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  // Every clip this source started, oldest first, by clip name: what a listener would have heard
  // (muted plays are marked with a trailing " (muted)").
  const std::vector<std::string>& history() const { return history_; }

 private:
  void note(const AudioClip& clip);
  // Calls `change` for the source's own voice and every one-shot voice.
  template <class Change>
  void forEachVoice(Change change);

  std::shared_ptr<const AudioClip> clip_;
  bool mute_ = false;
  bool loop_ = false;
  float volume_ = 1;
  // The voice of the source's own clip: `None` before the first `play` and after `stop`.
  VoiceId main_ = VoiceId::None;
  bool paused_ = false;
  std::vector<VoiceId> oneShots_;
  std::vector<std::string> history_;
};

// The master volume of all sound, 0..1, kept by the installed audio device.
class AudioListener {
 public:
  static float volume();
  // Clamped to 0..1.
  static void setVolume(float v);
};

}  // namespace orb
