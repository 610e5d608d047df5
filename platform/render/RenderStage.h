#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

namespace orb {

class Host;

// Gathers one frame from the scene (every camera and mesh renderer that takes part, with its
// world transform as it stands now) and hands it to a renderer. The frame's lists keep their
// capacity from frame to frame, so once warm a frame allocates nothing. Main thread only.
class RenderStage {
 public:
  // `renderer` must outlive this stage.
  explicit RenderStage(Renderer& renderer) : renderer_(&renderer) {}

  // Gathers the frame as the scene stands now; valid until the next call.
  const RenderFrame& collect();
  // Gathers the frame and renders it; the host's render stage calls this once per frame.
  void run();

 private:
  void collectCameras();
  void collectMeshes();

  Renderer* renderer_;
  RenderFrame frame_;
};

// Makes `host`'s render stage (after the lateUpdate hooks) draw every frame with `renderer`,
// replacing whatever stage was there. `renderer` must outlive the host's frames. Main thread
// only.
void attachRenderer(Host& host, Renderer& renderer);

}  // namespace orb
