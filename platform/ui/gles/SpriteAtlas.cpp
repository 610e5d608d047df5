/*
 * Loads sprites on first use and packs them into shared GL textures. find serves a copy kept per
 * path and scale; on a miss, loadDensest chooses the file, load decodes and uploads it, and place
 * finds its spot on a page. Pages are only added while the atlas lives, so texture names and
 * coordinates already handed out stay valid. Construction, loading and destruction all make GL
 * calls and need the context current.
 */
#include "platform/ui/gles/SpriteAtlas.h"

#include <stb/stb_image.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

// The side of a shared page: a screen's worth of sprites in 4 MB (every GLES 3.0 device takes
// textures far larger; a sprite larger than a page gets a page of its own).
constexpr int kPageSize = 1024;

// Decoded RGBA pixels, freed by stb_image.
struct Decoded {
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
  int width = 0, height = 0;
};

Decoded decode(const std::string& path) {
  Decoded image;
  int components = 0;
  image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &components, 4));
  return image;
}

// The picture with a one-texel margin copied from its nearest edge, colours premultiplied by
// their alpha.
std::vector<std::uint8_t> withMargin(const Decoded& image) {
  const int w = image.width + 2;
  const int h = image.height + 2;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    // Clamping repeats the edge texels: for a picture 4 high, rows 0 to 5 read source rows 0, 0,
    // 1, 2, 3, 3. Linear filtering at the border then blends with the picture's own edge, not with
    // a neighbour on the page.
    const int sy = std::clamp(y - 1, 0, image.height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - 1, 0, image.width - 1);
      const stbi_uc* from =
          image.pixels.get() + (static_cast<std::size_t>(sy) * image.width + sx) * 4;
      std::uint8_t* to = out.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      const unsigned alpha = from[3];
      for (int c = 0; c < 3; ++c) {
        // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and becomes 101, where
        // plain division would give 100.
        to[c] = static_cast<std::uint8_t>((from[c] * alpha + 127) / 255);
      }
      to[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return out;
}

GLuint makeTexture(int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps; without
  // this it would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glCheckErrors("SpriteAtlas page");
  return texture;
}

}  // namespace

struct SpriteAtlas::Page {
  Page(int width, int height) : width(width), height(height), texture(makeTexture(width, height)) {
    // One node per texel of width lets stb_rect_pack place rectangles at exact widths; with fewer
    // it may round them up.
    nodes.resize(static_cast<std::size_t>(width));
    stbrp_init_target(&packer, width, height, nodes.data(), static_cast<int>(nodes.size()));
  }
  ~Page() { glDeleteTextures(1, &texture); }
  // The packer holds pointers into `nodes` and into itself, and the destructor deletes the
  // texture, so a Page must stay where it was built.
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  int width, height;
  GLuint texture;
  stbrp_context packer{};
  std::vector<stbrp_node> nodes;
};

SpriteAtlas::SpriteAtlas() {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  maxTextureSize_ = largest;
  pageSize_ = std::min(kPageSize, static_cast<int>(largest));
}

SpriteAtlas::~SpriteAtlas() = default;

const AtlasSprite& SpriteAtlas::find(const std::string& path, int scale) {
  // Scales count from 1 and slots from 0; a scale of 0 or less shares slot 0 with scale 1.
  const auto index = static_cast<std::size_t>(std::clamp(scale, 1, kMaxSpriteScale) - 1);
  auto found = sprites_.find(path);
  if (found == sprites_.end()) {
    found = sprites_.emplace(path, Copies{}).first;
  }
  Copies& copies = found->second;
  if (!copies.loaded[index]) {
    copies.byScale[index] = loadDensest(path, static_cast<int>(index) + 1);
    // Set after a failed load too: the empty sprite is kept, so a bad file is neither read nor
    // logged again for this scale.
    copies.loaded[index] = true;
  }
  return copies.byScale[index];
}

AtlasSprite SpriteAtlas::loadDensest(const std::string& path, int scale) {
  // For scale 3 this looks for the files at 3 and then 2, and falls back to the plain path.
  for (int below = scale; below > 1; --below) {
    const std::filesystem::path scaled = spriteFileAtScale(path, below);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(scaled, ignored)) {
      AtlasSprite sprite = load(scaled.native());
      // The scale of the file found, which can be lower than the one asked for.
      sprite.scale = below;
      return sprite;
    }
  }
  return load(path);
}

AtlasSprite SpriteAtlas::load(const std::string& path) {
  // The size is read first, so that a huge picture is refused before it is decoded.
  int width = 0;
  int height = 0;
  int components = 0;
  const bool known = stbi_info(path.c_str(), &width, &height, &components) != 0;
  // The 2 leaves room for the margin: with a limit of 4096, a picture may be 4094 wide.
  if (known && (width > maxTextureSize_ - 2 || height > maxTextureSize_ - 2)) {
    Log::warning("UI: the sprite " + path + " is larger than the largest texture");
    return {};
  }
  const Decoded image = known ? decode(path) : Decoded{};
  if (!image.pixels) {
    const char* reason = stbi_failure_reason();
    Log::warning("UI: cannot load the sprite " + path + ": " + (reason ? reason : "unreadable"));
    return {};
  }
  const int w = image.width + 2;
  const int h = image.height + 2;
  Page* page = nullptr;
  int x = 0;
  int y = 0;
  if (!place(w, h, page, x, y)) {
    Log::warning("UI: no room for the sprite " + path);
    return {};
  }
  const std::vector<std::uint8_t> pixels = withMargin(image);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  // Four bytes a texel keep each row a multiple of 4 bytes, which suits GL's default unpack
  // alignment.
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glCheckErrors("SpriteAtlas upload");
  const auto pw = static_cast<float>(page->width);
  const auto ph = static_cast<float>(page->height);
  // The coordinates leave the margin out: a picture 30 wide placed at x = 0 on a 1024 page spans
  // 1/1024 to 31/1024.
  return {page->texture,
          static_cast<float>(x + 1) / pw,
          static_cast<float>(y + 1) / ph,
          static_cast<float>(x + 1 + image.width) / pw,
          static_cast<float>(y + 1 + image.height) / ph,
          image.width,
          image.height};
}

bool SpriteAtlas::place(int width, int height, Page*& page, int& x, int& y) {
  stbrp_rect rect{};
  rect.w = width;
  rect.h = height;
  for (const auto& candidate : pages_) {
    if (stbrp_pack_rects(&candidate->packer, &rect, 1) != 0 && rect.was_packed != 0) {
      page = candidate.get();
      x = rect.x;
      y = rect.y;
      return true;
    }
  }
  // A page of its own fits the sprite exactly: a 1500x200 picture comes in as 1502x202 and fills
  // its page, leaving nothing for later sprites.
  const bool own = width > pageSize_ || height > pageSize_;
  pages_.push_back(own ? std::make_unique<Page>(width, height)
                       : std::make_unique<Page>(pageSize_, pageSize_));
  stbrp_pack_rects(&pages_.back()->packer, &rect, 1);
  page = pages_.back().get();
  x = rect.x;
  y = rect.y;
  return rect.was_packed != 0;
}

}  // namespace orb
