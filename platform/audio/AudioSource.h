#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace orb {

struct AudioClip;

// Plays clips. `play` runs the source's own clip (restarting it); `playOneShot` adds a voice that
// overlaps whatever sounds already. Sound runs on the wall clock: a time scale of 0 does not stop
// it. The silent backend keeps exact timing, so `isPlaying` turns false when the last voice's clip
// would have ended; a muted source still plays (silently) and keeps its timing.
class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

  bool mute = false;
  bool loop = false;
  float volume = 1;

  // Starts the source's clip from the beginning; nothing without a clip.
  void play();
  // Adds an overlapping voice of `clip`; nothing for an empty clip.
  void playOneShot(std::shared_ptr<const AudioClip> clip);
  // Holds the source's own clip where it is (one-shot voices go on); `unPause` continues it.
  void pause();
  void unPause();
  void stop();

  // Some voice of this source is sounding now (or would be, if muted).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  // Every clip this source started, oldest first, by clip name: what a listener would have heard
  // (muted plays are marked with a trailing " (muted)").
  const std::vector<std::string>& history() const { return history_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double startedAt = 0;
  };
  bool voiceSounding(const Voice& v) const;
  void note(const AudioClip& clip);

  std::shared_ptr<const AudioClip> clip_;
  // The source's own clip: when it started, and how far it had played when paused.
  bool mainPlaying_ = false;
  bool paused_ = false;
  double mainStartedAt_ = 0;
  double mainPlayedWhenPaused_ = 0;
  std::vector<Voice> oneShots_;
  std::vector<std::string> history_;
};

// The master volume of all sound, 0..1.
class AudioListener {
 public:
  static float volume() { return volume_; }
  static void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

 private:
  static inline float volume_ = 1;
};

}  // namespace orb
