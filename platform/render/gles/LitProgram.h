#pragma once

#include "platform/render/gles/SceneView.h"
#include "platform/window/GlProgram.h"

namespace orb {

// The lit mesh program (`sceneshaders::kMeshVertex` and `kMeshFragment`), which multiplies each
// instance's colour by the picture bound to texture unit 0. Needs the GL context for its whole
// life. Main thread only.
class LitProgram {
 public:
  LitProgram();

  const GlProgram& program() const { return program_; }
  // Makes it the current program, set up for `view`.
  void use(const SceneView& view) const;

 private:
  GlProgram program_;
  GLint viewProjection_;
  GLint lightDirection_;
  GLint ambient_;
  GLint diffuse_;
  GLint eye_;
  GLint fogColour_;
  GLint fogStart_;
  GLint fogEnd_;
  GLint picture_;
};

}  // namespace orb
