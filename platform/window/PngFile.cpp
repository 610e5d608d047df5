/*
 * Checks a picture's dimensions against its byte count, then has stb encode it as a PNG.
 */
#include "platform/window/PngFile.h"

#include <stb/stb_image_write.h>

namespace orb {

bool writePng(const std::filesystem::path& file, const WindowPixels& pixels, std::string& error) {
  // A 2 by 3 picture needs exactly 24 bytes; the cast makes the product size_t, not int.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    error = file.string() + ": no picture to write";
    return false;
  }
  if (stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                     pixels.width * 4) == 0) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace orb
