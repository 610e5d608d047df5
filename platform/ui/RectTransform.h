#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace orb {

// The 2D layout of a widget inside its parent, in reference-screen pixels (1920x1080 canvas).
// Anchors and pivot are fractions of the parent's rectangle.
class RectTransform : public Component {
 public:
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace orb
