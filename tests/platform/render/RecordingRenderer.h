#pragma once

#include <stdexcept>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace orb::test {

// A renderer that keeps a copy of every frame it is given. The copies point at the cameras'
// targets and the mesh renderers' meshes and materials: read them while those still exist.
class RecordingRenderer : public Renderer {
 public:
  void render(const RenderFrame& frame) override { frames.push_back(frame); }

  const RenderFrame& last() const {
    if (frames.empty()) {
      throw std::logic_error("no frame was rendered");
    }
    return frames.back();
  }

  std::vector<RenderFrame> frames;
};

}  // namespace orb::test
