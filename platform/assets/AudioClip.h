#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// A sound in the assets folder, known by its length; an audio device that plays it reads the
// file itself.
struct AudioClip {
  std::string name;  // the file name without its extension ("acClick")
  std::filesystem::path path;
  double durationSeconds = 0;  // [s]
};

// Reads a sound's length: an Ogg Vorbis file's (".ogg") from its stream headers and last page,
// any other file's from its WAV header. Nothing when it is not a WAV file with a format and a data
// chunk, or not an Ogg Vorbis stream whose length can be found.
std::optional<AudioClip> readAudioClip(const std::filesystem::path& file);

}  // namespace orb
