#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

namespace orb {

// A mesh's triangles on the GPU: a vertex array with its corners at the lit program's vertex
// locations and its indices bound. The per-instance locations are enabled with a divisor of 1;
// the renderer points them at its instance buffer before each draw.
struct GlesMesh {
  // Holds the mesh's shared data alive while its upload is kept, so no other data can take its
  // address, which is the cache's key.
  Mesh source;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t lastUsed = 0;
};

// Uploads each distinct mesh data once, keyed by `&mesh.data()`. An upload not used for
// `kKeepFrames` frames is dropped at the next sweep, which releases the data of a generated mesh
// that the scene no longer has. Mesh data is taken as it is when first seen: it is const once
// shared. Needs the GL context for its whole life. Main thread only.
class GlesMeshCache {
 public:
  static constexpr std::uint64_t kKeepFrames = 600;

  GlesMeshCache() = default;
  ~GlesMeshCache();
  GlesMeshCache(const GlesMeshCache&) = delete;
  GlesMeshCache& operator=(const GlesMeshCache&) = delete;

  // The upload of `mesh`'s data, made the first time, marked as used in `frame`. The reference
  // stays valid until a sweep drops it.
  const GlesMesh& use(const Mesh& mesh, std::uint64_t frame);
  // Drops the uploads last used `kKeepFrames` or more frames before `frame`; does its walk only
  // once every `kKeepFrames` frames.
  void sweep(std::uint64_t frame);

 private:
  static GlesMesh upload(const Mesh& mesh);
  static void release(const GlesMesh& mesh);

  std::unordered_map<const MeshData*, GlesMesh> meshes_;
  // The last one used: a frame's meshes come in runs of one kind.
  const MeshData* lastKey_ = nullptr;
  GlesMesh* last_ = nullptr;
};

}  // namespace orb
