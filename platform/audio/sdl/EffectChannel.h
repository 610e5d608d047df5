#pragma once

#include <atomic>
#include <cstdint>

struct Mix_Chunk;

namespace orb {

// One effect voice on an SDL_mixer channel of its own. The mixer plays every effect as an endless
// loop and this class ends the voice at the end of a pass in which it is not looping: its channel
// effect, run by the audio thread as the channel is mixed, counts the pass and silences what
// follows. That keeps the end exact to the frame and lets looping change while the voice plays,
// which SDL_mixer's own loop count cannot. An ended voice holds its channel (silent) until this is
// destroyed, so a channel never changes hands unseen by the main thread.
//
// Every call is on the main thread; `ended` reads what the audio thread found.
class EffectChannel {
 public:
  // Nothing sounds until the first `release`. `chunk` must hold at least one frame and outlive
  // this. [channel: a channel of the open mixer that nothing else plays on]
  EffectChannel(int channel, Mix_Chunk& chunk, bool loop);
  // Halts the channel; once it returns the audio thread no longer touches this.
  ~EffectChannel();
  EffectChannel(const EffectChannel&) = delete;
  EffectChannel& operator=(const EffectChannel&) = delete;

  // Holds the voice where it is; `release` starts it the first time and continues it after.
  void hold();
  void release();
  // [mixVolume: 0..MIX_MAX_VOLUME (128)]
  void setVolume(int mixVolume);
  void setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
  // A pass came to its end while the voice was not looping.
  bool ended() const { return ended_.load(std::memory_order_acquire); }

 private:
  // SDL_mixer's effect callback; audio thread.
  static void mixed(int channel, void* stream, int length, void* self);
  void count(void* stream, int length);

  const int channel_;
  Mix_Chunk& chunk_;
  bool onMixer_ = false;
  std::uint32_t intoPass_ = 0;  // [bytes] audio thread only once on the mixer
  std::atomic<bool> loop_;
  std::atomic<bool> ended_{false};
};

}  // namespace orb
