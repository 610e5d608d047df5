/*
 * Opens the file just to test that it can be read, without parsing it.
 */
#include "platform/assets/Font.h"

#include <fstream>

namespace orb {

std::optional<Font> readFont(const std::filesystem::path& file) {
  if (!std::ifstream(file, std::ios::binary)) {
    return std::nullopt;
  }
  return Font{file.stem().string(), file};
}

}  // namespace orb
