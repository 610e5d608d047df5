/*
 * Draws a frame's round shadows as flat squares, one instance each. `add` appends a centre and
 * radius per mesh, `upload` sends the list once, and `draw` can then run for each camera on the
 * same buffer. Keep the order clear, add, upload, draw: `draw` takes its instance count from the
 * list, not from the buffer, so a change after `upload` would make the two disagree.
 */
#include "platform/render/gles/BlobShadows.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gles/SceneLighting.h"
#include "platform/render/gles/SceneShaders.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

// A square strip facing +y (culling is off while shadows draw).
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

BlobShadows::BlobShadows()
    : program_("blob shadow", sceneshaders::kShadowVertex, sceneshaders::kShadowFragment),
      viewProjection_(program_.uniform("viewProjection")),
      eye_(program_.uniform("eye")),
      fogStart_(program_.uniform("fogStart")),
      fogEnd_(program_.uniform("fogEnd")),
      strength_(program_.uniform("strength")) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &corners_);
  glGenBuffers(1, &blobs_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(sceneshaders::kCorner);
  glVertexAttribPointer(sceneshaders::kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, blobs_);
  glEnableVertexAttribArray(sceneshaders::kBlob);
  glVertexAttribPointer(sceneshaders::kBlob, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  // Steps the centre and radius once per shadow; the corners keep divisor 0 and step once per
  // vertex of the strip.
  glVertexAttribDivisor(sceneshaders::kBlob, 1);
  glBindVertexArray(0);
  glCheckErrors("BlobShadows: vertex array");
}

BlobShadows::~BlobShadows() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &blobs_);
}

void BlobShadows::clear() {
  instances_.clear();
}

void BlobShadows::add(const MeshDraw& draw) {
  // The larger horizontal scale wins, so the shadow stays round and spans a stretched mesh's
  // longer side. `abs` keeps a mirrored scale from giving a negative radius.
  const float across = std::max(std::abs(draw.scale.x), std::abs(draw.scale.z));
  if (draw.material->shadowRadius > 0) {
    // A box 1 tall at scale 1: centred at y 3 with scale.y 2, its bottom is at 2. A capsule's foot
    // would be at 1.
    const float bottomY = draw.position.y - std::abs(draw.scale.y) / 2;
    instances_.push_back({draw.position.x, bottomY + scenelight::kShadowLift, draw.position.z,
                          draw.material->shadowRadius * across * scenelight::kShadowSpread});
    return;
  }
  // The capsule primitive is 2 m tall and 1 m across at a scale of 1.
  const float footY = draw.position.y - std::abs(draw.scale.y);
  instances_.push_back({draw.position.x, footY + scenelight::kShadowLift, draw.position.z,
                        across / 2 * scenelight::kShadowSpread});
}

void BlobShadows::upload() {
  if (instances_.empty()) {
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, blobs_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances_.size() * sizeof(instances_.front())),
               instances_.data(), GL_STREAM_DRAW);
  glCheckErrors("BlobShadows::upload");
}

int BlobShadows::draw(const SceneView& view) {
  if (instances_.empty()) {
    return 0;
  }
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, view.viewProjection.m.data());
  glUniform3f(eye_, view.eye.x, view.eye.y, view.eye.z);
  glUniform1f(fogStart_, view.fogStart);
  glUniform1f(fogEnd_, view.fogEnd);
  glUniform1f(strength_, scenelight::kShadowStrength);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Darkens the colour; leaves a picture's alpha as it is.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Overlapping shadows all blend, and none hides a mesh drawn later. The mask and blending are
  // left changed; the renderer's next pass sets both itself.
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
  glBindVertexArray(0);
  // The renderer enables culling only once per frame, so the next draws need it back.
  glEnable(GL_CULL_FACE);
  glCheckErrors("BlobShadows::draw");
  return 1;
}

}  // namespace orb
