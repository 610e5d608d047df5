/*
 * Draws a whole frame with instancing: meshes are gathered into batches and uploaded once, then
 * every camera draws from the same buffers. Each camera binds and clears its destination, then
 * draws opaque meshes, shadows and blended meshes in that order. Batches point into the mesh
 * cache, and one instance buffer serves them all. Blended batches are rewritten in that buffer per
 * camera, since their order depends on the eye.
 */
#include "platform/render/gles/RendererGles.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/gles/SceneLighting.h"
#include "platform/render/gles/SceneShaders.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

const void* byteOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

bool castsShadow(const MeshDraw& draw) {
  return draw.mesh->shape() == PrimitiveShape::Capsule || draw.material->shadowRadius > 0;
}

void clearView(const CameraView& camera) {
  // Clearing obeys the depth mask, which the previous camera's blended pass left off; without this
  // the old depth would remain.
  glDepthMask(GL_TRUE);
  if (camera.clearColor) {
    const Color c = *camera.clearColor;
    // A clear runs no shader, so the linear colour is encoded here; alpha passes unchanged.
    glClearColor(scenelight::linearToSrgb(c.r), scenelight::linearToSrgb(c.g),
                 scenelight::linearToSrgb(c.b), c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// What every frame relies on, whatever drew before it (the UI renderer shares the context).
void setFrameState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // See `viewProjection`: the view is a mirror image of the meshes' right-handed maths.
  glFrontFace(GL_CW);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

RendererGles::RendererGles(std::function<Vec2()> screenSize) : screenSize_(std::move(screenSize)) {
  glGenBuffers(1, &instanceBuffer_);
  glCheckErrors("RendererGles: set-up");
  // One invalid program is enough to make every `render` return early with 0 draw calls; both are
  // checked so that each error is logged.
  const GlProgram* programs[] = {&lit_.program(), &shadows_.program()};
  ready_ = true;
  for (const GlProgram* program : programs) {
    if (!program->valid()) {
      Log::error("RendererGles: " + program->error());
      ready_ = false;
    }
  }
}

RendererGles::~RendererGles() {
  glDeleteBuffers(1, &instanceBuffer_);
}

void RendererGles::render(const RenderFrame& frame) {
  drawCalls_ = 0;
  if (!ready_) {
    return;
  }
  // Advances before `gather`, which stamps mesh uploads with this number; the sweep below must
  // compare against the same one.
  ++frame_;
  setFrameState();
  gather(frame.meshes);
  uploadInstances();
  shadows_.upload();
  for (const CameraView& camera : frame.cameras) {
    drawCamera(camera);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glCheckErrors("RendererGles::render");
  // Meshes gathered in this frame have an age of 0, so the sweep drops none that the batches point
  // at.
  meshes_.sweep(frame_);
}

void RendererGles::gather(const std::vector<MeshDraw>& meshes) {
  batches_.clear();
  shadows_.clear();
  for (const MeshDraw& draw : meshes) {
    const Material& material = *draw.material;
    const GLuint texture =
        material.texture.empty() ? pictures_.white() : pictures_.get(material.texture);
    const Color c = material.color;
    // The material's alpha alone picks the pass: 1 is opaque and 0.99 is blended, whatever alpha
    // the picture has.
    batches_.add(meshes_.use(*draw.mesh, frame_), texture, c.a < 1,
                 {modelMatrix(draw.position, draw.rotation, draw.scale).m, {c.r, c.g, c.b, c.a}});
    if (castsShadow(draw)) {
      shadows_.add(draw);
    }
  }
  batches_.finish();
}

void RendererGles::uploadInstances() {
  const std::vector<MeshInstance>& instances = batches_.instances();
  if (instances.empty()) {
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
  glCheckErrors("RendererGles: instance upload");
}

void RendererGles::drawCamera(const CameraView& camera) {
  int width = 0;
  int height = 0;
  if (!bindDestination(camera, width, height)) {
    return;
  }
  glViewport(0, 0, width, height);
  clearView(camera);
  glCheckErrors("RendererGles: camera set-up");
  // Both kinds of destination give a height of at least 1, so this never divides by zero.
  const SceneView view = sceneView(camera, static_cast<float>(width) / static_cast<float>(height));
  // Opaque meshes fill the depth buffer first, so shadows land only where they are visible;
  // blended meshes then go over both.
  drawBatches(view, false);
  drawCalls_ += shadows_.draw(view);
  drawBatches(view, true);
}

bool RendererGles::bindDestination(const CameraView& camera, int& width, int& height) {
  if (camera.target != nullptr) {
    return targets_.bind(*camera.target, width, height);
  }
  const Vec2 size = screenSize_();
  width = std::max(1, static_cast<int>(size.x));
  height = std::max(1, static_cast<int>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void RendererGles::drawBatches(const SceneView& view, bool blended) {
  if (blended) {
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using the colour's
    // factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  lit_.use(view);
  for (const InstanceBatch& batch : batches_.batches()) {
    if (batch.blended != blended || batch.mesh->indexCount == 0) {
      continue;
    }
    if (blended) {
      // Sorts within this batch only; blended batches themselves keep the order in which they were
      // gathered.
      sortFarToNear(batch, view);
    }
    drawBatch(batch);
  }
  glBindVertexArray(0);
  glCheckErrors(blended ? "RendererGles: blended meshes" : "RendererGles: opaque meshes");
}

// Rewrites the batch's part of the instance buffer in this camera's far-to-near order.
void RendererGles::sortFarToNear(const InstanceBatch& batch, const SceneView& view) {
  const std::vector<MeshInstance>& instances = batches_.instances();
  depthOrder_.clear();
  for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) {
    const auto& m = instances[i].model;
    // The last column of the column-major matrix holds the translation, so this is the mesh's
    // origin.
    const Vec3 centre{m[12], m[13], m[14]};
    // Depth is measured along the view direction, not as straight distance. With the eye at z 0
    // looking along +z, a mesh at z 9 is drawn before one at z 5.
    depthOrder_.emplace_back(Vec3::dot(centre - view.eye, view.forward), i);
  }
  std::sort(depthOrder_.begin(), depthOrder_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  sorted_.clear();
  for (const auto& [depth, index] : depthOrder_) {
    sorted_.push_back(instances[index]);
  }
  // Only the GPU copy is reordered; the list stays as gathered, so each camera sorts from it
  // afresh. The range written is exactly this batch's, leaving the others intact.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(batch.first * sizeof(MeshInstance)),
                  static_cast<GLsizeiptr>(sorted_.size() * sizeof(MeshInstance)), sorted_.data());
}

void RendererGles::drawBatch(const InstanceBatch& batch) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // OpenGL ES 3.0 has no base-instance draw, so the attribute pointers start at the batch instead.
  // An instance is 20 floats, or 80 bytes, so a batch whose first is 3 starts at byte 240.
  const std::size_t base = batch.first * sizeof(MeshInstance);
  glBindVertexArray(batch.mesh->vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint column = 0; column < 4; ++column) {
    // A matrix attribute takes four consecutive locations, one per column; column 2 starts 32
    // bytes into the model.
    glVertexAttribPointer(
        sceneshaders::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
        byteOffset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
  }
  glVertexAttribPointer(sceneshaders::kColour, 4, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(base + offsetof(MeshInstance, colour)));
  glBindTexture(GL_TEXTURE_2D, batch.texture);
  // The null pointer means offset 0 in the index buffer recorded by the vertex array.
  glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  ++drawCalls_;
}

}  // namespace orb
