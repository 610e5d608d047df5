#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// A picture in the assets folder, known by its size; the renderer loads the pixels itself.
struct Sprite {
  std::string name;  // the file name without its extension ("1_estrellas")
  std::filesystem::path path;
  int width = 0;   // [pixels]
  int height = 0;  // [pixels]
};

// Reads the size from a PNG or JPEG header. Nothing when the file is not a picture stb_image
// understands.
std::optional<Sprite> readSprite(const std::filesystem::path& file);

}  // namespace orb
