#pragma once

#include "platform/ui/Screen.h"
#include "platform/window/Window.h"

namespace orb {

// The screen of a window build: the window's drawable, read each call so a resize shows in the
// next frame's layout. A desktop window has no notch: the safe area is the whole drawable.
class WindowScreen final : public Screen {
 public:
  // `window` must outlive this.
  explicit WindowScreen(const Window& window) : window_(window) {}

  Vec2 size() const override { return window_.drawableSize(); }
  PixelRect safeArea() const override {
    const Vec2 s = size();
    return {0, 0, s.x, s.y};
  }

 private:
  const Window& window_;
};

}  // namespace orb
