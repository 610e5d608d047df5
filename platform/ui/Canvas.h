#pragma once

#include "platform/core/Behaviour.h"

namespace orb {

// The root of a tree of widgets, drawn over the 3D view; higher sorting orders draw on top.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  // The reference resolution the widgets' rectangles are laid out in.
  float referenceWidth = 1920;
  float referenceHeight = 1080;
};

}  // namespace orb
