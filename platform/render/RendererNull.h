#pragma once

#include "platform/render/Renderer.h"

namespace orb {

// The headless renderer: draws nothing and keeps nothing, so headless runs and tests need no
// display and pay only for collecting the frame.
class RendererNull final : public Renderer {
 public:
  void render(const RenderFrame& frame) override;
};

}  // namespace orb
