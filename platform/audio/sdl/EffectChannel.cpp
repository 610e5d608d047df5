#include "platform/audio/sdl/EffectChannel.h"

#include <SDL_mixer.h>

#include <cstring>

namespace orb {

EffectChannel::EffectChannel(int channel, Mix_Chunk& chunk, bool loop)
    : channel_(channel), chunk_(chunk), loop_(loop) {}

EffectChannel::~EffectChannel() {
  // Halting removes the channel's effects under the mixer's lock.
  Mix_HaltChannel(channel_);
}

void EffectChannel::hold() {
  if (onMixer_) {
    Mix_Pause(channel_);
  }
}

void EffectChannel::release() {
  if (onMixer_) {
    Mix_Resume(channel_);
    return;
  }
  // NOTE: the effect goes on before the play, so the audio thread never mixes a piece of the
  // voice uncounted; SDL_mixer keeps a free channel's effects until that channel plays.
  Mix_RegisterEffect(channel_, &EffectChannel::mixed, nullptr, this);
  Mix_PlayChannel(channel_, &chunk_, -1);
  onMixer_ = true;
}

void EffectChannel::setVolume(int mixVolume) {
  Mix_Volume(channel_, mixVolume);
}

void EffectChannel::mixed(int /*channel*/, void* stream, int length, void* self) {
  static_cast<EffectChannel*>(self)->count(stream, length);
}

// SDL_mixer hands a looping channel over in pieces that each lie within one pass, so a pass ends
// exactly where a piece does.
void EffectChannel::count(void* stream, int length) {
  if (ended_.load(std::memory_order_relaxed)) {
    std::memset(stream, 0, static_cast<std::size_t>(length));  // signed 16-bit silence
    return;
  }
  intoPass_ += static_cast<std::uint32_t>(length);
  if (intoPass_ >= chunk_.alen) {
    intoPass_ = 0;
    if (!loop_.load(std::memory_order_relaxed)) {
      ended_.store(true, std::memory_order_release);
    }
  }
}

}  // namespace orb
