#pragma once

#include "platform/render/RenderFrame.h"

namespace orb {

// Draws the scene. A backend implements it (`RendererNull` draws nothing); the render stage
// calls it. Main thread only.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws `frame`: each camera in its order, each with every mesh of the frame. Called once per
  // host frame, in the render stage (after the lateUpdate hooks, before end-of-frame
  // destruction), so it sees the scene as the frame left it. `frame` and what it points at are
  // valid during the call only; keep no pointer from it.
  virtual void render(const RenderFrame& frame) = 0;
};

}  // namespace orb
