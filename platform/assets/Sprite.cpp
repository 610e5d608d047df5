/*
 * Turns a picture file into a Sprite without decoding its pixels: the size comes from the image
 * header, the nine-slice border from an optional file beside it. The size has to be read first
 * because the border is checked against it. Names for denser copies are derived from the 1x path
 * alone, with no look at the disk.
 */
#include "platform/assets/Sprite.h"

#include <stb/stb_image.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace orb {
namespace {

// The border in the "<stem>.slice" beside `picture`: nothing when there is no such file, and
// nothing with a warning when it is not four integers or its border does not fit the picture.
std::optional<SpriteBorder> readBorder(const std::filesystem::path& picture, int width,
                                       int height) {
  std::filesystem::path file = picture;
  file.replace_extension(".slice");
  std::ifstream in(file);
  if (!in) {
    return std::nullopt;
  }
  SpriteBorder border;
  in >> border.left >> border.bottom >> border.right >> border.top;
  // Skipping trailing blanks before testing for the end lets "4 4 4 4" with a final newline pass,
  // while a fifth value or a word among the numbers rejects the file.
  if (in.fail() || !(in >> std::ws).eof()) {
    Log::warning("Resources: ignored " + file.string() +
                 ": it should hold four integers, \"left bottom right top\"");
    return std::nullopt;
  }
  // Opposite borders may meet but not overlap: a picture 10 wide takes left 4 with right 6, but
  // not left 5 with right 6.
  const bool fits = border.left >= 0 && border.bottom >= 0 && border.right >= 0 &&
                    border.top >= 0 && border.left + border.right <= width &&
                    border.bottom + border.top <= height;
  if (!fits) {
    Log::warning("Resources: ignored " + file.string() + ": its border does not fit the " +
                 std::to_string(width) + "x" + std::to_string(height) + " picture");
    return std::nullopt;
  }
  return border;
}

}  // namespace

std::optional<Sprite> readSprite(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int components = 0;
  if (stbi_info(file.c_str(), &width, &height, &components) == 0) {
    return std::nullopt;
  }
  // A missing or rejected border becomes four zeros, so it never costs the picture itself.
  return Sprite{file.stem().string(), file, width, height,
                readBorder(file, width, height).value_or(SpriteBorder{})};
}

std::filesystem::path spriteFileAtScale(const std::filesystem::path& file, int scale) {
  if (scale == 1) {
    return file;
  }
  std::filesystem::path scaled = file;
  scaled.replace_filename(file.stem().string() + "@" + std::to_string(scale) + "x" +
                          file.extension().string());
  return scaled;
}

}  // namespace orb
