#include "platform/assets/AudioClip.h"

#include <fstream>

#include "platform/assets/WavHeader.h"

namespace orb {

std::optional<AudioClip> readAudioClip(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::optional<double> duration = in ? wavDurationSeconds(in) : std::nullopt;
  if (!duration) {
    return std::nullopt;
  }
  return AudioClip{file.stem().string(), file, *duration};
}

}  // namespace orb
