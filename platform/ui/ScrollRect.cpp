#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace orb {

void ScrollRect::setNormalizedPosition(Vec2 p) {
  normalized_ = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

}  // namespace orb
