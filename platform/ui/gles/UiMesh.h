#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace orb {

// How the fragments of a triangle get their colour.
enum class UiShade : std::uint8_t {
  Colour,  // the vertex colour alone
  Image,   // the image texture (premultiplied RGBA) times the colour
  Glyph,   // the colour, times the glyph texture's coverage
  Opaque,  // the image texture's colour taken as opaque, times the colour
};

// One vertex of the UI's triangles, laid out as the UI shader reads it.
struct UiVertex {
  float x = 0, y = 0;  // [screen pixels]
  float u = 0, v = 0;
  std::uint8_t color[4] = {};  // premultiplied RGBA
  float clip[4] = {};          // left, top, right, bottom [screen pixels]
  std::uint8_t shade = 0;      // a UiShade
  std::uint8_t padding[3] = {};
};

// Texture coordinates of a rectangle's top left (u0, v0) and bottom right (u1, v1) corners.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Consecutive vertices drawn in one call, with the textures bound for them.
struct UiBatch {
  std::uint32_t image = 0;   // for the Image and Opaque shades; 0 while none uses one
  std::uint32_t glyphs = 0;  // for the Glyph shade; 0 while none uses one
  std::uint32_t first = 0, count = 0;
};

// How a shape is painted.
struct UiPaint {
  Color color;  // straight alpha
  PixelRect clip;
  UiShade shade = UiShade::Colour;
};

// The triangles of a frame's UI in drawing order, and the batches that draw them. Shapes wholly
// outside their clip or fully transparent are left out; the others carry their clip for the
// shader, so one batch may hold shapes of many clips. Keeps its storage across frames.
class UiMesh {
 public:
  void clear();
  // The textures the next shapes sample, 0 for a kind they do not use. A new batch starts only
  // when the current one already binds another texture in a slot both use.
  void useTextures(std::uint32_t image, std::uint32_t glyphs);
  // A rectangle with its texture coordinates.
  void addRect(const PixelRect& rect, const UvRect& uv, const UiPaint& paint);
  // A draw list quad whose texture is `texturePixels` large (sprite pixels, for its
  // nine-slice border): sliced, filled or whole.
  void addQuad(const UiQuad& quad, const UvRect& uv, Vec2 texturePixels, UiShade shade);

  std::span<const UiVertex> vertices() const { return vertices_; }
  std::span<const UiBatch> batches() const { return batches_; }

 private:
  void addSliced(const UiQuad& quad, const UvRect& uv, Vec2 texturePixels, const UiPaint& paint);
  void addFilled(const UiQuad& quad, const UvRect& uv, const UiPaint& paint);
  void addRadial(const PixelRect& rect, const UvRect& uv, float amount, const UiPaint& paint);
  // A vertex at (x, y) of `rect`, as fractions of its width and height from its top left, with
  // the texture coordinates of that place.
  void push(const PixelRect& rect, const UvRect& uv, Vec2 at, const UiPaint& paint);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
};

}  // namespace orb
