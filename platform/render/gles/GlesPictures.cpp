/*
 * Turns sprite names into GPU textures, with a white texel standing in for those that fail. `get`
 * looks in the map first and calls `load` only for a new name; `load` finds the sprite's path,
 * decodes the file and uploads it. Failures are remembered as 0, so a bad name costs one attempt
 * and one warning.
 */
#include "platform/render/gles/GlesPictures.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <memory>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// NOTE: no mipmaps. Sampling mipmapped pictures costs Mesa's llvmpipe about 0.8 ms a frame on
// the largest level, and the pictures (64 pixels) show at about their own size, where bilinear
// filtering alone looks the same.
GLuint makeTexture(int width, int height, const void* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed without gaps; a wider alignment left by other code on this context could make
  // GL skip bytes between rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba);
  // GL's default minifying filter expects mipmaps; without them the texture would be incomplete
  // and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glCheckErrors("GlesPictures: texture upload");
  return texture;
}

void warnMissing(const std::string& name, const std::string& why) {
  Log::warning("RendererGles: picture \"" + name + "\" " + why + "; drawing the plain colour");
}

}  // namespace

GlesPictures::GlesPictures() {
  // 255 decodes from sRGB to exactly 1, so multiplying by this texel changes nothing.
  const std::uint8_t white[] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, white);
}

GlesPictures::~GlesPictures() {
  for (const auto& [name, texture] : textures_) {
    // GL ignores the name 0, so failed entries need no check.
    glDeleteTextures(1, &texture);
  }
  glDeleteTextures(1, &white_);
}

GLuint GlesPictures::get(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    found = textures_.emplace(name, load(name)).first;
  }
  return found->second != 0 ? found->second : white_;
}

GLuint GlesPictures::load(const std::string& name) {
  Resources* resources = Service<Resources>::tryGet();
  if (resources == nullptr) {
    warnMissing(name, "has no resources to load from");
    return 0;
  }
  const std::shared_ptr<const Sprite> sprite = resources->loadSpriteByName(name);
  if (sprite == nullptr) {
    warnMissing(name, "is not among the sprites");
    return 0;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asks for four channels whatever the file has, to match the RGBA upload; `channels` receives
  // the file's own count.
  const std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load(sprite->path.c_str(), &width, &height, &channels, STBI_rgb_alpha));
  if (pixels == nullptr) {
    warnMissing(name, std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    return 0;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width > maxSize || height > maxSize) {
    warnMissing(name, "is larger than the GPU's largest texture");
    return 0;
  }
  return makeTexture(width, height, pixels.get());
}

}  // namespace orb
