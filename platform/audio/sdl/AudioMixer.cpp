/*
 * Plays voices through SDL_mixer, each either as an effect on a mixer channel of its own or as the
 * single music stream. `start` picks the route, and from then on a voice without an `effect`
 * object is the music voice, which is how the other methods know where to send a call. Since there
 * is one stream, starting new music removes the old music voice. What the mixer is told is derived
 * from the voice's own fields combined with the master volume and the background flag, so a change
 * to any of these applies the result again.
 */
#include "platform/audio/sdl/AudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/AudioClip.h"

namespace orb {
namespace {

constexpr int kFirstChannelCount = 16;
constexpr std::uint32_t kFrameBytes = sizeof(std::int16_t) * MixerOutput::kChannels;

// Decided once, when the voice starts: a later `setLoop` changes the looping but does not move the
// voice to the other route.
bool streamsAsMusic(const AudioClip& clip, bool loop) {
  return clip.path.extension() == ".ogg" ||
         (loop && clip.durationSeconds > AudioMixer::kLongestLoopedEffect);
}

float clampGain(float gain) {
  return std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<AudioMixer> AudioMixer::open() {
  std::unique_ptr<MixerOutput> output = MixerOutput::open();
  if (!output) {
    return nullptr;
  }
  return std::unique_ptr<AudioMixer>(new AudioMixer(std::move(output)));
}

AudioMixer::AudioMixer(std::unique_ptr<MixerOutput> output) : output_(std::move(output)) {
  // The flags are indexed by channel number and sized by what SDL_mixer reports it allocated.
  channelTaken_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannelCount)));
}

// The post-mix callback holds a pointer to this object, so it has to be unhooked before the
// members go.
AudioMixer::~AudioMixer() {
  setCapture({});
}

VoiceId AudioMixer::start(const AudioClip& clip, const VoiceSettings& settings) {
  // Runs first so that channels of ended voices are free again before a new one is sought.
  reclaimEnded();
  Voice voice{.volume = clampGain(settings.volume), .muted = settings.muted};
  if (streamsAsMusic(clip, settings.loop)) {
    // The old music goes before the new file is loaded, so it stays stopped even when that load
    // fails.
    stopMusic();
    if (!music_.load(clip.path, settings.loop)) {
      return VoiceId::None;
    }
  } else {
    Mix_Chunk* chunk = chunks_.find(clip.path);
    if (chunk == nullptr) {
      return VoiceId::None;
    }
    if (chunk->alen < kFrameBytes) {
      // The new handle has no entry in `voices_`, so it reads as not playing, whereas `None` would
      // tell the caller that the clip could not be played.
      return static_cast<VoiceId>(++lastId_);  // nothing to play: it ends as it starts
    }
    voice.channel = takeChannel();
    voice.effect = std::make_unique<EffectChannel>(voice.channel, *chunk, settings.loop);
  }
  voice.id = static_cast<VoiceId>(++lastId_);
  Voice& added = voices_.emplace_back(std::move(voice));
  applyVolume(added);
  // A voice started while `pauseAll` is in force is held from the outset.
  applyHold(added);
  return added.id;
}

void AudioMixer::pause(VoiceId id) {
  Voice* voice = find(id);
  if (voice == nullptr || voice->paused) {
    return;
  }
  voice->paused = true;
  applyHold(*voice);
}

void AudioMixer::resume(VoiceId id) {
  Voice* voice = find(id);
  if (voice == nullptr || !voice->paused) {
    return;
  }
  voice->paused = false;
  applyHold(*voice);
}

void AudioMixer::stop(VoiceId id) {
  // Searches the list directly because `find` hides ended voices, and an ended one should still
  // give its channel back here.
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (it != voices_.end()) {
    remove(it);
  }
}

void AudioMixer::setVolume(VoiceId id, float volume) {
  if (Voice* voice = find(id)) {
    voice->volume = clampGain(volume);
    applyVolume(*voice);
  }
}

void AudioMixer::setMuted(VoiceId id, bool muted) {
  if (Voice* voice = find(id)) {
    voice->muted = muted;
    applyVolume(*voice);
  }
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
  Voice* voice = find(id);
  if (voice == nullptr) {
    return;
  }
  if (voice->effect) {
    voice->effect->setLoop(loop);
  } else {
    music_.setLoop(loop);
  }
}

bool AudioMixer::isPlaying(VoiceId id) const {
  const Voice* voice = find(id);
  // Only the voice's own pause counts: one held by `pauseAll` still reads as playing.
  return voice != nullptr && !voice->paused;
}

void AudioMixer::setMasterVolume(float volume) {
  masterVolume_ = clampGain(volume);
  for (Voice& voice : voices_) {
    applyVolume(voice);
  }
}

void AudioMixer::pauseAll(bool paused) {
  if (background_ == paused) {
    return;
  }
  // Kept apart from each voice's `paused`, so lifting it does not wake voices that were paused one
  // by one.
  background_ = paused;
  for (Voice& voice : voices_) {
    applyHold(voice);
  }
}

void AudioMixer::setCapture(Capture capture) {
  // Mix_SetPostMix swaps under the mixer's lock, so the old capture is not running after it.
  Mix_SetPostMix(nullptr, nullptr);
  capture_ = std::move(capture);
  if (capture_) {
    Mix_SetPostMix(&AudioMixer::postMix, this);
  }
}

// SDL_mixer calls this on its audio thread. The length is in bytes and a sample takes 2, so 4096
// bytes make a span of 2048 samples, all channels counted.
void AudioMixer::postMix(void* self, std::uint8_t* stream, int length) {
  const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
  static_cast<AudioMixer*>(self)->capture_(
      std::span<const std::int16_t>(samples, static_cast<std::size_t>(length) / 2));
}

int AudioMixer::takeChannel() {
  // Takes the lowest free channel. When 16 are all taken the pool doubles to 32 and the first new
  // one, number 16, is handed out.
  auto it = std::find(channelTaken_.begin(), channelTaken_.end(), false);
  if (it == channelTaken_.end()) {
    const std::size_t taken = channelTaken_.size();
    channelTaken_.resize(
        static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(taken * 2))));
    it = channelTaken_.begin() + static_cast<std::ptrdiff_t>(taken);
  }
  *it = true;
  return static_cast<int>(it - channelTaken_.begin());
}

void AudioMixer::applyVolume(Voice& voice) {
  // Volume 0.5 under a master of 0.5 gives 0.25 of the 128 steps, or 32. Muting sends 0 but leaves
  // `volume` alone, so unmuting restores it.
  const int mixVolume =
      voice.muted ? 0
                  : static_cast<int>(std::lround(voice.volume * masterVolume_ * MIX_MAX_VOLUME));
  if (voice.effect) {
    voice.effect->setVolume(mixVolume);
  } else {
    music_.setVolume(mixVolume);
  }
}

void AudioMixer::applyHold(Voice& voice) {
  // Either reason is enough to hold a voice, and it is released only when both are gone.
  const bool held = voice.paused || background_;
  if (voice.effect) {
    held ? voice.effect->hold() : voice.effect->release();
  } else {
    held ? music_.hold() : music_.release();
  }
}

bool AudioMixer::ended(const Voice& voice) const {
  return voice.effect ? voice.effect->ended() : music_.ended();
}

void AudioMixer::reclaimEnded() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Erasing shifts the later voices down, so the walk continues from the iterator `remove`
    // returns.
    it = ended(*it) ? remove(it) : it + 1;
  }
}

void AudioMixer::stopMusic() {
  const auto it = std::find_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.effect == nullptr; });
  if (it != voices_.end()) {
    remove(it);
  }
}

std::vector<AudioMixer::Voice>::iterator AudioMixer::remove(std::vector<Voice>::iterator voice) {
  // The single way out of `voices_`: it ends the sound and frees the channel along with the entry,
  // so a channel is never left marked as taken without a voice.
  if (voice->effect) {
    voice->effect.reset();
    channelTaken_[static_cast<std::size_t>(voice->channel)] = false;
  } else {
    music_.stop();
  }
  return voices_.erase(voice);
}

AudioMixer::Voice* AudioMixer::find(VoiceId id) {
  return const_cast<Voice*>(std::as_const(*this).find(id));
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // An ended voice counts as unknown even before it is reclaimed, so late calls on its handle do
  // nothing.
  return it == voices_.end() || ended(*it) ? nullptr : &*it;
}

}  // namespace orb
