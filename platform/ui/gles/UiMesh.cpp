/*
 * Turns rectangles and draw list quads into a flat list of triangle vertices, grouped into batches
 * by the textures they sample. A quad is drawn whole, cut into nine cells or partly filled, and
 * each of these paths ends in push, which writes one vertex and counts it in the last batch.
 * Batches cover consecutive vertices, so textures must be chosen with useTextures before the
 * shapes that sample them are added.
 */
#include "platform/ui/gles/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orb {
namespace {

std::uint8_t toByte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// Two borders that together exceed `length` shrink in proportion to fit it.
void fitBorders(float& first, float& second, float length) {
  // The sum is taken before either border changes: 30 and 10 in a length of 20 become 15 and 5.
  // The test for sum > 0 keeps the division away from zero.
  const float sum = first + second;
  if (sum > length && sum > 0) {
    first *= length / sum;
    second *= length / sum;
  }
}

// The edges of the three columns (or rows) of a nine-slice: start, two inner edges and end.
std::array<float, 4> edges(float start, float length, float first, float second) {
  return {start, start + first, start + length - second, start + length};
}

// The point of a unit square's edge in the direction `angle` (radians, clockwise from the top)
// from its centre, in fractions from its top left.
Vec2 edgePoint(float angle) {
  const float dx = std::sin(angle);
  const float dy = -std::cos(angle);
  // Stretches the direction until its longer component reaches 0.5, the distance from centre to
  // edge. A quarter turn gives dx = 1 and dy = 0, hence the point (1, 0.5).
  const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

}  // namespace

void UiMesh::clear() {
  vertices_.clear();
  batches_.clear();
}

void UiMesh::useTextures(std::uint32_t image, std::uint32_t glyphs) {
  // A slot agrees when either side leaves it at 0. A batch with image 5 and no glyphs can take on
  // glyph texture 7 and stay one batch; asking for image 6 afterwards starts another.
  const auto fits = [](std::uint32_t bound, std::uint32_t wanted) {
    return bound == 0 || wanted == 0 || bound == wanted;
  };
  if (!batches_.empty() && fits(batches_.back().image, image) &&
      fits(batches_.back().glyphs, glyphs)) {
    UiBatch& batch = batches_.back();
    batch.image = image != 0 ? image : batch.image;
    batch.glyphs = glyphs != 0 ? glyphs : batch.glyphs;
    return;
  }
  // A batch that has no vertices yet is given the new textures in place, so no empty batch is left
  // behind.
  if (!batches_.empty() && batches_.back().count == 0) {
    batches_.back() = {image, glyphs, batches_.back().first, 0};
    return;
  }
  batches_.push_back({image, glyphs, static_cast<std::uint32_t>(vertices_.size()), 0});
}

void UiMesh::addRect(const PixelRect& rect, const UvRect& uv, const UiPaint& paint) {
  if (rect.intersection(paint.clip).empty() || paint.color.a <= 0) {
    return;
  }
  for (const Vec2 at : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    push(rect, uv, at, paint);
  }
}

void UiMesh::addQuad(const UiQuad& quad, const UvRect& uv, Vec2 texturePixels, UiShade shade) {
  const UiPaint paint{quad.color, quad.clip, shade};
  // A fill takes precedence over borders, so a filled quad is never sliced.
  if (quad.fill != FillMethod::None) {
    addFilled(quad, uv, paint);
  } else if (quad.border.any() && shade == UiShade::Image) {
    addSliced(quad, uv, texturePixels, paint);
  } else {
    addRect(quad.rect, uv, paint);
  }
}

void UiMesh::addSliced(const UiQuad& quad, const UvRect& uv, Vec2 texturePixels,
                       const UiPaint& paint) {
  const PixelRect& r = quad.rect;
  const SpriteBorder& b = quad.border;
  float left = static_cast<float>(b.left) * quad.borderScale.x;
  float right = static_cast<float>(b.right) * quad.borderScale.x;
  float top = static_cast<float>(b.top) * quad.borderScale.y;
  float bottom = static_cast<float>(b.bottom) * quad.borderScale.y;
  fitBorders(left, right, r.width);
  fitBorders(top, bottom, r.height);
  // The same borders as fractions of the texture's width and height.
  float uLeft = static_cast<float>(b.left);
  float uRight = static_cast<float>(b.right);
  float vTop = static_cast<float>(b.top);
  float vBottom = static_cast<float>(b.bottom);
  fitBorders(uLeft, uRight, texturePixels.x);
  fitBorders(vTop, vBottom, texturePixels.y);
  // Texture coordinates per sprite pixel, as the sprite may cover only part of its texture. For 32
  // pixels from u 0.25 to 0.5 this is 0.0078125, so a border of 8 puts the inner edge at 0.3125.
  // The lower bound of 1 avoids dividing by zero.
  const float du = (uv.u1 - uv.u0) / std::max(texturePixels.x, 1.0f);
  const float dv = (uv.v1 - uv.v0) / std::max(texturePixels.y, 1.0f);
  const auto xs = edges(r.x, r.width, left, right);
  const auto ys = edges(r.y, r.height, top, bottom);
  const auto us = edges(uv.u0, uv.u1 - uv.u0, uLeft * du, uRight * du);
  const auto vs = edges(uv.v0, uv.v1 - uv.v0, vTop * dv, vBottom * dv);
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const PixelRect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      if (!cell.empty()) {
        addRect(cell, {us[column], vs[row], us[column + 1], vs[row + 1]}, paint);
      }
    }
  }
}

void UiMesh::addFilled(const UiQuad& quad, const UvRect& uv, const UiPaint& paint) {
  const float amount = quad.fillAmount;
  if (amount <= 0) {
    return;
  }
  PixelRect rect = quad.rect;
  UvRect part = uv;
  switch (quad.fill) {
    case FillMethod::Horizontal:
      rect.width *= amount;
      part.u1 = lerp(uv.u0, uv.u1, amount);
      break;
    case FillMethod::Vertical:
      // The bottom part stays, and the texture is cropped to match instead of squeezed. At amount
      // 0.25 a height of 100 becomes 25, starting 75 down, with v0 three quarters of the way to
      // v1.
      rect.y += rect.height * (1 - amount);
      rect.height *= amount;
      part.v0 = lerp(uv.v0, uv.v1, 1 - amount);
      break;
    case FillMethod::Radial360:
      if (amount < 1) {
        addRadial(rect, uv, amount, paint);
        return;
      }
      break;
    case FillMethod::None:
      break;
  }
  addRect(rect, part, paint);
}

void UiMesh::addRadial(const PixelRect& rect, const UvRect& uv, float amount,
                       const UiPaint& paint) {
  // The fan goes straight to push, which tests nothing, so the checks of addRect are repeated
  // here.
  if (rect.intersection(paint.clip).empty() || paint.color.a <= 0) {
    return;
  }
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  const float end = amount * kTurn;
  const Vec2 centre{0.5f, 0.5f};
  // A fan around the centre: from the top edge's middle, through each corner the sweep passes,
  // to the point where it ends.
  Vec2 previous{0.5f, 0};
  const auto triangle = [&](Vec2 next) {
    push(rect, uv, centre, paint);
    push(rect, uv, previous, paint);
    push(rect, uv, next, paint);
    previous = next;
  };
  const std::array<Vec2, 4> corners{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}};
  for (std::size_t k = 0; k < corners.size(); ++k) {
    // The corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn. An amount of 0.5 passes the first two
    // and ends at the bottom's middle: three triangles. The strict comparison leaves a corner hit
    // exactly to the closing triangle.
    if (kTurn * (0.125f + 0.25f * static_cast<float>(k)) < end) {
      triangle(corners[k]);
    }
  }
  triangle(edgePoint(end));
}

void UiMesh::push(const PixelRect& rect, const UvRect& uv, Vec2 at, const UiPaint& paint) {
  // Shapes added before any useTextures call get a batch without textures, which a later call can
  // still fill in.
  if (batches_.empty()) {
    batches_.push_back({});
  }
  UiVertex vertex;
  vertex.x = rect.x + rect.width * at.x;
  vertex.y = rect.y + rect.height * at.y;
  vertex.u = lerp(uv.u0, uv.u1, at.x);
  vertex.v = lerp(uv.v0, uv.v1, at.y);
  const Color& c = paint.color;
  const float alpha = std::clamp(c.a, 0.0f, 1.0f);
  vertex.color[0] = toByte(c.r * alpha);
  vertex.color[1] = toByte(c.g * alpha);
  vertex.color[2] = toByte(c.b * alpha);
  vertex.color[3] = toByte(alpha);
  const PixelRect& clip = paint.clip;
  vertex.clip[0] = clip.x;
  vertex.clip[1] = clip.y;
  vertex.clip[2] = clip.x + clip.width;
  vertex.clip[3] = clip.y + clip.height;
  // The fragment shader compares this number with 1, 2 and 3, so the order of UiShade and the
  // shader must change together.
  vertex.shade = static_cast<std::uint8_t>(paint.shade);
  vertices_.push_back(vertex);
  ++batches_.back().count;
}

}  // namespace orb
