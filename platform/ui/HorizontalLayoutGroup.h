#pragma once

#include "platform/core/Behaviour.h"

namespace orb {

// Places the active children of its object side by side, left to right, `spacing` pixels apart.
class HorizontalLayoutGroup : public Behaviour {
 public:
  float spacing = 0;
  float paddingLeft = 0;

  // Sets the children's anchored x positions; the host calls it every late update.
  void layout();

 protected:
  void lateUpdate() override { layout(); }
};

}  // namespace orb
