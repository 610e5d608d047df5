#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

// SDL_mixer's own declaration, repeated so this header needs no SDL include path.
typedef struct _Mix_Music Mix_Music;

namespace orb {

// The one clip SDL_mixer streams from its file as it plays (music) instead of decoding it whole;
// loading another replaces it. SDL_mixer has a single music slot, so at most one stream may
// exist at a time. Every call is on the main thread; `ended` reads what SDL_mixer's
// music-finished hook recorded on the audio thread.
class MusicStream {
 public:
  MusicStream();
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Opens `file` to stream, held at its beginning until `release`, after stopping the music
  // before; false (logged) when SDL_mixer cannot open it.
  bool load(const std::filesystem::path& file, bool loop);
  // Ends and closes the music.
  void stop();

  // Holds the music where it is; `release` starts it the first time and continues it after.
  void hold();
  void release();
  // [mixVolume: 0..MIX_MAX_VOLUME (128)]
  void setVolume(int mixVolume);
  // Takes effect at once while it plays; from a hold, at `release`.
  void setLoop(bool loop);
  // It played to its end without looping, or could not go on.
  bool ended() const;

 private:
  struct FreeMusic {
    void operator()(Mix_Music* music) const;
  };
  // Plays the music from `seconds` into its pass, with its loop setting.
  void playFrom(double seconds);
  double position() const;

  std::unique_ptr<Mix_Music, FreeMusic> music_;
  bool loop_ = false;
  bool onMixer_ = false;
  bool held_ = true;
  bool mixerLoops_ = false;  // the loop setting the mixer plays it with
  bool failed_ = false;
  std::uint64_t finishesBeforePlay_ = 0;
};

}  // namespace orb
