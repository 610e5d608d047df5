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
// Sizes and borders are those of the 1x picture; denser copies of it may lie beside it.
struct Sprite {
  std::string name;  // the file name without its extension ("1_estrellas")
  std::filesystem::path path;
  int width = 0;   // [pixels]
  int height = 0;  // [pixels]
  SpriteBorder border{};
};

// The largest number of texels a sprite pixel has in any copy of a picture.
inline constexpr int kMaxSpriteScale = 3;

// Reads the size from a PNG or JPEG header, and the nine-slice border from a "<stem>.slice" file
// beside it when there is one (four integers, "left bottom right top"; a file that holds anything
// else, or a border that does not fit the picture, is ignored with a warning). Nothing when the
// file is not a picture stb_image understands.
std::optional<Sprite> readSprite(const std::filesystem::path& file);

// The copy of the picture `file` with `scale` texels a pixel ("name@2x.png" beside "name.png");
// the picture itself for a scale of 1.
std::filesystem::path spriteFileAtScale(const std::filesystem::path& file, int scale);

}  // namespace orb
