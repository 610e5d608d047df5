#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace orb {

// A scrollable view: `content` moves inside `viewport`. The normalised position is 0 at the
// start (left or bottom) and 1 at the end of each axis, clamped.
class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  Vec2 normalizedPosition() const { return normalized_; }
  void setNormalizedPosition(Vec2 p);

 private:
  Vec2 normalized_{};
};

}  // namespace orb
