#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/gles/SceneView.h"
#include "platform/window/GlProgram.h"

namespace orb {

// The soft shadow under each capsule and each mesh whose material asks for one (the
// characters): a dark disc fading out to its rim, lying flat just above the mesh's lowest point
// when upright, all of a frame's drawn with one instanced draw. Keeps its list's capacity from
// frame to frame. Needs the GL context for its whole life. Main thread only.
class BlobShadows {
 public:
  BlobShadows();
  ~BlobShadows();
  BlobShadows(const BlobShadows&) = delete;
  BlobShadows& operator=(const BlobShadows&) = delete;

  const GlProgram& program() const { return program_; }

  // Forgets the last frame's shadows.
  void clear();
  // A shadow under `draw`: at the bottom of its unit box, of its material's shadow radius, when
  // that is set; otherwise under the lowest point of a capsule primitive, as wide as it.
  void add(const MeshDraw& draw);
  // Sends the frame's shadows to the GPU; call after the last `add`, before drawing.
  void upload();
  // Blends the shadows over what the bound framebuffer holds, testing depth without writing it;
  // returns the number of draw calls made (0 without shadows).
  int draw(const SceneView& view);

 private:
  GlProgram program_;
  GLint viewProjection_;
  GLint eye_;
  GLint fogStart_;
  GLint fogEnd_;
  GLint strength_;
  GLuint vertexArray_ = 0;
  GLuint corners_ = 0;
  GLuint blobs_ = 0;
  // Per shadow: its centre and radius.
  std::vector<std::array<float, 4>> instances_;
};

}  // namespace orb
