#include "platform/audio/sdl/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <optional>

#include "platform/core/Log.h"

namespace orb {
namespace {

bool outputOpen = false;

// Starts the audio subsystem and the mixer on it; what went wrong when either fails.
std::optional<std::string> openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return std::string(SDL_GetError());
  }
  // No format changes allowed: SDL converts to the device's own, so the mixer (and a post-mix
  // capture) always sees the format asked for.
  if (Mix_OpenAudioDevice(MixerOutput::kSampleRate, AUDIO_S16SYS, MixerOutput::kChannels,
                          MixerOutput::kChunkFrames, nullptr, 0) != 0) {
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  return std::nullopt;
}

// NOTE: SDL never falls back to its dummy driver by itself, and SDL_AUDIODRIVER in the
// environment outranks a hint of normal priority, so the hint is forced for the retry and reset
// after it (the open subsystem keeps its driver).
std::optional<std::string> openMixerOnDummyDriver() {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::optional<std::string> error = openMixer();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return error;
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open() {
  assert(!outputOpen && "MixerOutput::open: SDL_mixer can only have one output open at a time");
  if (std::optional<std::string> error = openMixer()) {
    if (std::optional<std::string> dummyError = openMixerOnDummyDriver()) {
      Log::error("sound is off: no audio device (" + *error + ") and no dummy driver (" +
                 *dummyError + ")");
      return nullptr;
    }
    Log::warning("sound is off: no audio device (" + *error +
                 "); mixing into SDL's dummy driver instead");
  }
  outputOpen = true;
  return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  outputOpen = false;
}

std::string MixerOutput::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name == nullptr ? std::string() : std::string(name);
}

}  // namespace orb
