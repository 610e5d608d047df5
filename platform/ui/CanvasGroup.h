#pragma once

#include "platform/core/Behaviour.h"

namespace orb {

// Fades everything drawn at its object and below: each graphic's alpha is multiplied by the alpha
// of every enabled group above it (see CanvasWalk). Pressing is not affected.
class CanvasGroup : public Behaviour {
 public:
  // [Limit: 0..1]
  float alpha = 1;
};

}  // namespace orb
