#pragma once

#include "platform/ui/UiRenderer.h"

namespace orb {

// The UI drawing of a run without a display: draws nothing.
class UiRendererNull final : public UiRenderer {
 public:
  void draw(const UiDrawList& /*list*/) override {}
};

}  // namespace orb
