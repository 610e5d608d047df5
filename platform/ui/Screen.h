#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace orb {

// A rectangle in screen pixels, origin at the top left, y down.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;

  // Includes the top and left edges, excludes the bottom and right ones.
  bool contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool empty() const { return width <= 0 || height <= 0; }
  // The part both rectangles cover; empty (zero size) when they do not overlap.
  PixelRect intersection(const PixelRect& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + width, other.x + other.width);
    const float bottom = std::min(y + height, other.y + other.height);
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
  }

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class Orientation { Portrait, Landscape };

// The screen the game is drawn on, reached as `Service<Screen>`. Sizes are physical pixels;
// widgets are laid out in canvas units of a reference resolution and scaled to the screen by
// `scaleFrom`. Main thread only; values may change between frames (a resized window, a rotated
// phone), never during one.
class Screen {
 public:
  virtual ~Screen() = default;

  // The drawable size in pixels. [Limit: >= 1 each way]
  virtual Vec2 size() const = 0;
  // The part of the screen free of notches and system bars, in pixels; the whole screen when
  // the device has none.
  virtual PixelRect safeArea() const = 0;

  Orientation orientation() const {
    const Vec2 s = size();
    return s.y > s.x ? Orientation::Portrait : Orientation::Landscape;
  }
  // Pixels per canvas unit for a canvas of `reference` size that matches the screen's height.
  // A root canvas does so on screens at least as wide as its `Canvas::minimumAspect`; on
  // narrower ones `UiLayout::canvasFrame` gives its scale. [Limit: reference.y > 0]
  float scaleFrom(Vec2 reference) const { return size().y / reference.y; }
};

// The screen of a run without a display: a fixed size that tests may change.
class ScreenFixed final : public Screen {
 public:
  explicit ScreenFixed(Vec2 size = {1920, 1080}) : size_(size) {}

  Vec2 size() const override { return size_; }
  PixelRect safeArea() const override { return {0, 0, size_.x, size_.y}; }
  // [Limit: >= 1 each way]
  void resize(Vec2 size) { size_ = size; }

 private:
  Vec2 size_;
};

}  // namespace orb
