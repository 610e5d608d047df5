#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/sdl/ChunkCache.h"
#include "platform/audio/sdl/EffectChannel.h"
#include "platform/audio/sdl/MixerOutput.h"
#include "platform/audio/sdl/MusicStream.h"

namespace orb {

// The audio device that makes sound, through SDL2_mixer (see `MixerOutput` for the format).
// Effects are decoded once a file and play on mixer channels of their own, as many at once as
// the game starts. A clip in an Ogg file (".ogg"), or a looping clip longer than
// `kLongestLoopedEffect`, streams as music instead: one at a time, and a new one replaces the
// one before (which then reads as stopped). A clip plays for exactly its decoded length; a muted
// voice plays on at volume 0.
//
// Every call is on the main thread. SDL_mixer mixes on its audio thread, where a voice's end is
// found; the main thread reads it from there, and frees the voice's channel at the next `start`.
// At most one mixer may be open at a time.
class AudioMixer final : public AudioDevice {
 public:
  // Looping clips longer than this stream as music rather than sit decoded in memory. [s]
  static constexpr double kLongestLoopedEffect = 10;

  // Interleaved left/right samples of one mixed chunk, as sent to the output.
  using Capture = std::function<void(std::span<const std::int16_t>)>;

  // A mixer on the machine's sound output, or on SDL's silent dummy driver when there is none
  // (logged once); null only when even that fails, and the game then plays on without sound
  // (`AudioSilent`).
  static std::unique_ptr<AudioMixer> open();
  ~AudioMixer() override;

  // Sounds from the next mixed chunk (within 23 ms). `None` when the clip's file cannot be decoded
  // (logged once a file). A clip without a single frame ends as it starts.
  VoiceId start(const AudioClip& clip, const VoiceSettings& settings) override;
  // Take effect at the next mixed chunk (within 23 ms).
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  // [Limit: 0..1, clamped]
  void setVolume(VoiceId voice, float volume) override;
  void setMuted(VoiceId voice, bool muted) override;
  // An effect ends exactly at the end of its pass. Music playing when its looping changes is
  // played again from where it is, which may repeat or skip up to one chunk (23 ms) of it.
  void setLoop(VoiceId voice, bool loop) override;
  // What the audio thread has mixed so far: an unlooped voice ends with the chunk that holds its
  // last frame.
  bool isPlaying(VoiceId voice) const override;
  // [Limit: 0..1, clamped]; applies to every voice and the music at the next mixed chunk.
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }

  // The name of SDL's audio driver ("pulseaudio", "alsa", "dummy").
  std::string driver() const { return output_->driver(); }

  // Holds every voice and the music where they are while the game is in the background, and lets
  // them go on after; a voice the game paused stays paused, and one started while held waits at
  // its beginning. The hold changes nothing `isPlaying` reports, so the game finds its voices as
  // it left them.
  void pauseAll(bool paused);

  // Calls `capture` with every chunk the mixer sends to the output (`MixerOutput::kChunkFrames`
  // frames) after it is mixed, or stops calling with an empty function. `capture` runs on the
  // audio thread, which waits for it: keep it short, and lock what it shares. Once this returns
  // the previous capture is no longer running.
  void setCapture(Capture capture);

 private:
  struct Voice {
    VoiceId id = VoiceId::None;
    std::unique_ptr<EffectChannel> effect = nullptr;  // null for the music
    int channel = -1;                                 // the effect's mixer channel
    float volume = 1;
    bool muted = false;
    bool paused = false;
  };

  explicit AudioMixer(std::unique_ptr<MixerOutput> output);
  // A channel no voice holds, allocating more when every one is held.
  int takeChannel();
  void applyVolume(Voice& voice);
  void applyHold(Voice& voice);
  bool ended(const Voice& voice) const;
  // Frees the channels, or the music, of voices that have ended.
  void reclaimEnded();
  void stopMusic();
  std::vector<Voice>::iterator remove(std::vector<Voice>::iterator voice);
  // The voice, or null when it has ended or is unknown.
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  static void postMix(void* self, std::uint8_t* stream, int length);

  // Declared in the order they must be made; destroyed in reverse, the output last.
  std::unique_ptr<MixerOutput> output_;
  ChunkCache chunks_;
  MusicStream music_;
  std::vector<Voice> voices_;
  std::vector<bool> channelTaken_;
  Capture capture_;
  std::uint64_t lastId_ = 0;
  float masterVolume_ = 1;
  bool background_ = false;
};

}  // namespace orb
