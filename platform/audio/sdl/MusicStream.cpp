#include "platform/audio/sdl/MusicStream.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

#include "platform/core/Log.h"

namespace orb {
namespace {

// SDL_mixer calls its music-finished hook exactly once for each play: on the audio thread at
// the music's end, or on the main thread inside Mix_HaltMusic. Its hook takes no argument, so the
// count is the process's own, as SDL_mixer's music slot is.
std::atomic<std::uint64_t> musicFinishes{0};

void countFinish() {
  musicFinishes.fetch_add(1, std::memory_order_release);
}

}  // namespace

void MusicStream::FreeMusic::operator()(Mix_Music* music) const {
  Mix_FreeMusic(music);
}

MusicStream::MusicStream() {
  Mix_HookMusicFinished(&countFinish);
}

MusicStream::~MusicStream() {
  stop();
  Mix_HookMusicFinished(nullptr);
}

bool MusicStream::load(const std::filesystem::path& file, bool loop) {
  stop();
  music_.reset(Mix_LoadMUS(file.c_str()));
  if (!music_) {
    Log::warning("sound: cannot stream " + file.string() + ": " + Mix_GetError());
    return false;
  }
  loop_ = loop;
  onMixer_ = false;
  held_ = true;
  failed_ = false;
  return true;
}

void MusicStream::stop() {
  if (onMixer_) {
    Mix_HaltMusic();
  }
  music_.reset();
  onMixer_ = false;
}

void MusicStream::hold() {
  if (music_ && onMixer_ && !held_) {
    Mix_PauseMusic();
  }
  held_ = true;
}

void MusicStream::release() {
  if (!music_ || !held_) {
    return;
  }
  held_ = false;
  if (!onMixer_) {
    playFrom(0);
  } else if (mixerLoops_ != loop_) {
    playFrom(position());
  } else {
    Mix_ResumeMusic();
  }
}

void MusicStream::setVolume(int mixVolume) {
  Mix_VolumeMusic(mixVolume);
}

void MusicStream::setLoop(bool loop) {
  loop_ = loop;
  if (music_ && onMixer_ && !held_ && mixerLoops_ != loop_ && !ended()) {
    playFrom(position());
  }
}

bool MusicStream::ended() const {
  return music_ && (failed_ || (onMixer_ && musicFinishes.load(std::memory_order_acquire) !=
                                                finishesBeforePlay_));
}

// NOTE: SDL_mixer cannot change the loop count of music that plays, so a change of looping plays
// it again from where it is. A replay halts the old play without calling the finished hook.
void MusicStream::playFrom(double seconds) {
  finishesBeforePlay_ = musicFinishes.load(std::memory_order_acquire);
  if (Mix_FadeInMusicPos(music_.get(), loop_ ? -1 : 1, 0, seconds) != 0) {
    Log::warning(std::string("sound: cannot play music: ") + Mix_GetError());
    failed_ = true;
  }
  onMixer_ = true;
  mixerLoops_ = loop_;
}

double MusicStream::position() const {
  return std::max(0.0, Mix_GetMusicPosition(music_.get()));
}

}  // namespace orb
