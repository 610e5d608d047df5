#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Sprite.h"

namespace orb {

// Where a sprite's pixels lie: a texture and the sprite's texels in it.
struct AtlasSprite {
  GLuint texture = 0;                    // 0 when the sprite's pixels could not be loaded
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // top left and bottom right texels, 0..1
  int width = 0, height = 0;             // [texels] as loaded
  int scale = 1;                         // texels a sprite pixel in the copy loaded
};

// The sprites drawn so far, packed by stb_rect_pack into RGBA pages as their pixels are first
// needed (decoded by stb_image, alpha premultiplied) and kept for the atlas' life. Each sprite
// has a one-texel margin copied from its edge, so filtering never reaches its neighbours. A
// sprite larger than a page gets a page of its own. Needs a current GL context for its whole
// life. Main thread only.
class SpriteAtlas {
 public:
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // The sprite of the picture file at `path`, in its copy with `scale` texels a pixel
  // (1..kMaxSpriteScale; "name@2x.png" beside "name.png"), or the densest one below it that
  // exists; loaded on first use. A file that cannot be loaded is warned about once and gives a
  // sprite with no texture.
  const AtlasSprite& find(const std::string& path, int scale = 1);
  std::size_t pageCount() const { return pages_.size(); }

 private:
  struct Page;
  // A picture's copies by scale, each loaded when first asked for.
  struct Copies {
    std::array<AtlasSprite, kMaxSpriteScale> byScale{};
    std::array<bool, kMaxSpriteScale> loaded{};
  };

  AtlasSprite loadDensest(const std::string& path, int scale);
  AtlasSprite load(const std::string& path);
  // A place for `width` x `height` texels, on a new page when none has room.
  bool place(int width, int height, Page*& page, int& x, int& y);

  int pageSize_;
  int maxTextureSize_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::string, Copies> sprites_;
};

}  // namespace orb
