/*
 * Keeps GPU copies of mesh data, made on first use and freed after long disuse. `use` finds or
 * uploads an entry and stamps it with the frame number, and `sweep` compares those stamps with the
 * current frame. Map entries do not move when others are added, so returned references and the
 * remembered last entry hold until a sweep.
 */
#include "platform/render/gles/GlesMeshCache.h"

#include <cstddef>

#include "platform/render/gles/SceneShaders.h"
#include "platform/window/GlCheck.h"

namespace orb {
namespace {

// The 12 floats are the 3 + 3 + 2 + 4 described by the attribute pointers below; a new field or
// padding would need them changed too.
static_assert(sizeof(MeshVertex) == 12 * sizeof(float), "MeshVertex is uploaded as it is");

const void* byteOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

void pointVertexAttributes() {
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(sceneshaders::kPosition);
  glVertexAttribPointer(sceneshaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(sceneshaders::kNormal);
  glVertexAttribPointer(sceneshaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(sceneshaders::kUv);
  glVertexAttribPointer(sceneshaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(sceneshaders::kVertexColour);
  glVertexAttribPointer(sceneshaders::kVertexColour, 4, GL_FLOAT, GL_FALSE, stride,
                        byteOffset(offsetof(MeshVertex, colour)));
}

void enableInstanceAttributes() {
  for (GLuint location = sceneshaders::kModel; location <= sceneshaders::kColour; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
}

}  // namespace

GlesMeshCache::~GlesMeshCache() {
  for (const auto& [key, mesh] : meshes_) {
    release(mesh);
  }
}

const GlesMesh& GlesMeshCache::use(const Mesh& mesh, std::uint64_t frame) {
  const MeshData* key = &mesh.data();
  if (key != lastKey_) {
    auto found = meshes_.find(key);
    if (found == meshes_.end()) {
      found = meshes_.emplace(key, upload(mesh)).first;
    }
    lastKey_ = key;
    last_ = &found->second;
  }
  last_->lastUsed = frame;
  return *last_;
}

void GlesMeshCache::sweep(std::uint64_t frame) {
  // An upload last used in frame 1 is only 599 old at frame 600, so it stays until the sweep at
  // frame 1200.
  if (frame % kKeepFrames != 0) {
    return;
  }
  std::erase_if(meshes_, [frame](const auto& entry) {
    // The subtraction is unsigned, so frame numbers must not go backwards: a later `lastUsed`
    // would wrap to a huge age.
    const bool stale = frame - entry.second.lastUsed >= kKeepFrames;
    if (stale) {
      release(entry.second);
    }
    return stale;
  });
  // The remembered entry may just have been erased.
  lastKey_ = nullptr;
  last_ = nullptr;
}

GlesMesh GlesMeshCache::upload(const Mesh& mesh) {
  const MeshData& data = mesh.data();
  GlesMesh uploaded{mesh};
  uploaded.indexCount = static_cast<GLsizei>(data.indices.size());
  glGenVertexArrays(1, &uploaded.vertexArray);
  glGenBuffers(1, &uploaded.vertexBuffer);
  glGenBuffers(1, &uploaded.indexBuffer);
  glBindVertexArray(uploaded.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, uploaded.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first and unbound before the index
  // buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  pointVertexAttributes();
  enableInstanceAttributes();
  glBindVertexArray(0);
  glCheckErrors("GlesMeshCache::upload");
  return uploaded;
}

void GlesMeshCache::release(const GlesMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
}

}  // namespace orb
