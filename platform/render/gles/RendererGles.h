#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/gles/BlobShadows.h"
#include "platform/render/gles/GlesMeshCache.h"
#include "platform/render/gles/GlesPictureTargets.h"
#include "platform/render/gles/GlesPictures.h"
#include "platform/render/gles/InstanceBatches.h"
#include "platform/render/gles/LitProgram.h"
#include "platform/render/gles/SceneView.h"

namespace orb {

// Draws the scene with OpenGL ES 3.0 on the context current when it is made, which must stay
// current for its whole life. Each camera draws every mesh: one instanced draw per kind of mesh
// (mesh data, picture, blending), opaque kinds first, then a blob shadow under every capsule and
// every mesh whose material has a shadow radius, then the blended kinds (alpha < 1) without
// writing depth, each kind's instances far to near.
// Lighting (`SceneLighting.h`) is done in linear colour and encoded to sRGB by the fragment
// shaders, since the screen's framebuffer is not sRGB; blending therefore mixes encoded colours.
// The camera's +x shows on the right (see `viewProjection`). Each mesh data is uploaded once and
// kept, holding the data alive, until no frame has drawn it for a while (`GlesMeshCache`); each
// picture is loaded once (`GlesPictures`). Every frame sets the GL state it uses and leaves the
// screen's framebuffer bound. Once warm a frame allocates nothing. Main thread only.
class RendererGles final : public Renderer {
 public:
  // `screenSize`: the screen's drawable size in pixels, asked for each camera that draws there.
  explicit RendererGles(std::function<Vec2()> screenSize);
  ~RendererGles() override;
  RendererGles(const RendererGles&) = delete;
  RendererGles& operator=(const RendererGles&) = delete;

  void render(const RenderFrame& frame) override;

  // False when a program did not build (logged once, at construction): then it draws nothing.
  bool ready() const { return ready_; }
  // The RGBA8 texture the cameras with the target `name` draw into ("map", "minimap"), bottom row
  // first as GL stores it, colours sRGB-encoded as on the screen; 0 until one has drawn. A size
  // change makes a new texture, so ask again each frame.
  GLuint pictureTexture(std::string_view name) const { return targets_.texture(name); }
  // The draw calls the last frame made, over all its cameras.
  int drawCalls() const { return drawCalls_; }

 private:
  void gather(const std::vector<MeshDraw>& meshes);
  void uploadInstances();
  void drawCamera(const CameraView& camera);
  bool bindDestination(const CameraView& camera, int& width, int& height);
  void drawBatches(const SceneView& view, bool blended);
  void sortFarToNear(const InstanceBatch& batch, const SceneView& view);
  void drawBatch(const InstanceBatch& batch);

  std::function<Vec2()> screenSize_;
  LitProgram lit_;
  BlobShadows shadows_;
  GlesMeshCache meshes_;
  GlesPictures pictures_;
  GlesPictureTargets targets_;
  InstanceBatches batches_;
  GLuint instanceBuffer_ = 0;
  bool ready_ = false;
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
  // Reused for the blended kinds: (depth along the view, instance index) and the sorted copy.
  std::vector<std::pair<float, std::size_t>> depthOrder_;
  std::vector<MeshInstance> sorted_;
};

}  // namespace orb
