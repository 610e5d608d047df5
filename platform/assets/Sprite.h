#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orb {

// Pixels at each edge of a sprite that keep their size when it is stretched (nine-slice): the
// corners stay as they are, the edges stretch along one axis and the middle along both.
struct SpriteBorder {
  int left = 0, bottom = 0, right = 0, top = 0;  // [pixels]

  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A picture in the assets folder, known by its size; the renderer loads the pixels itself.
struct Sprite {
  std::string name;  // the file name without its extension ("1_estrellas")
  std::filesystem::path path;
  int width = 0;   // [pixels]
  int height = 0;  // [pixels]
  SpriteBorder border{};
};

// Reads the size from a PNG or JPEG header. Nothing when the file is not a picture stb_image
// understands.
std::optional<Sprite> readSprite(const std::filesystem::path& file);

}  // namespace orb
