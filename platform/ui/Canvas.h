#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"

namespace orb {

// The root of a tree of widgets, drawn over the 3D view. A canvas on a root object spans the
// screen (see UiLayout) and is drawn, and pressed, by sorting order: higher orders on top, and
// of equal orders the one enabled later. A canvas inside another is drawn as part of it.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  // The reference resolution the widgets' rectangles are laid out in. [Limit: > 0 each way]
  float referenceWidth = 1920;
  float referenceHeight = 1080;
  // The narrowest the canvas gets, as width over height: on a narrower screen (a tall phone) the
  // canvas keeps this width, reference height times this, and grows taller instead, so that
  // layouts made for a 9:16 portrait screen still fit. [Limit: > 0]
  float minimumAspect = 9.0f / 16;

  // The enabled canvases on active objects, in the order they were enabled.
  static std::span<Canvas* const> enabled() { return enabled_; }
  // Draws before `other`: a lower sorting order, or the same one and enabled earlier.
  bool drawsBefore(const Canvas& other) const {
    return sortingOrder != other.sortingOrder ? sortingOrder < other.sortingOrder
                                              : enableSequence_ < other.enableSequence_;
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  static inline std::vector<Canvas*> enabled_;
  static inline std::uint64_t nextSequence_ = 0;
  std::uint64_t enableSequence_ = 0;
};

}  // namespace orb
