#include "platform/assets/Sprite.h"

#include <stb/stb_image.h>

namespace orb {

std::optional<Sprite> readSprite(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int components = 0;
  if (stbi_info(file.c_str(), &width, &height, &components) == 0) {
    return std::nullopt;
  }
  return Sprite{file.stem().string(), file, width, height};
}

}  // namespace orb
