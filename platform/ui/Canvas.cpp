/*
 * Registers canvases in the order they are enabled, each enabling stamped with a fresh sequence
 * number.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace orb {

void Canvas::onEnable() {
  enableSequence_ = nextSequence_++;
  enabled_.push_back(this);
}

void Canvas::onDisable() {
  std::erase(enabled_, this);
}

}  // namespace orb
