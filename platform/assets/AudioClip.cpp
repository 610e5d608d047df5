/*
 * Finds how long a sound lasts without keeping its samples. readAudioClip picks a reader by
 * extension, and a reader that finds no length makes the whole result empty.
 */
#include "platform/assets/AudioClip.h"

#include <fstream>
#include <memory>

#include "platform/assets/WavHeader.h"

// Debian's libstb holds stb_vorbis compiled; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace orb {
namespace {

std::optional<double> wavFileSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? wavDurationSeconds(in) : std::nullopt;
}

std::optional<double> oggFileSeconds(const std::filesystem::path& file) {
  int error = 0;
  // The unique_ptr closes the decoder on every return below.
  std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
      stb_vorbis_open_filename(file.c_str(), &error, nullptr), &stb_vorbis_close);
  if (!vorbis) {
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  // 0 frames is also how stb_vorbis says it found no last page.
  const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis.get());
  if (frames == 0 || info.sample_rate == 0) {
    return std::nullopt;
  }
  // The length counts samples per channel, so 88200 at a rate of 44100 is 2 seconds in mono and
  // stereo alike.
  return static_cast<double>(frames) / info.sample_rate;
}

}  // namespace

std::optional<AudioClip> readAudioClip(const std::filesystem::path& file) {
  // The match is exact: ".OGG" goes to the WAV reader.
  std::optional<double> duration =
      file.extension() == ".ogg" ? oggFileSeconds(file) : wavFileSeconds(file);
  if (!duration) {
    return std::nullopt;
  }
  return AudioClip{file.stem().string(), file, *duration};
}

}  // namespace orb
