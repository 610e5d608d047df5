#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/gles/GlesMeshCache.h"

namespace orb {

// What the lit program reads per instance: the model matrix (column-major) and linear colour.
struct MeshInstance {
  std::array<float, 16> model;
  std::array<float, 4> colour;
};

// The meshes of a frame of one kind (the same mesh data, picture and blending), drawn with one
// instanced draw: `count` instances from `first` in the frame's instance list.
struct InstanceBatch {
  const GlesMesh* mesh = nullptr;
  GLuint texture = 0;
  bool blended = false;
  std::size_t first = 0;
  std::size_t count = 0;
};

// Sorts a frame's meshes into batches, in the order each kind first appears, with every batch's
// instances side by side in one list ready to upload. Keeps its lists' capacity from frame to
// frame, so once warm it allocates nothing. Main thread only.
class InstanceBatches {
 public:
  // Forgets the last frame.
  void clear();
  void add(const GlesMesh& mesh, GLuint texture, bool blended, const MeshInstance& instance);
  // Lays the instances out by batch; call after the last `add`, before reading.
  void finish();

  const std::vector<InstanceBatch>& batches() const { return batches_; }
  const std::vector<MeshInstance>& instances() const { return instances_; }

 private:
  struct Pending {
    std::size_t batch;
    MeshInstance instance;
  };

  std::size_t batchOf(const GlesMesh& mesh, GLuint texture, bool blended);

  std::vector<InstanceBatch> batches_;
  std::vector<Pending> pending_;
  std::vector<MeshInstance> instances_;
  // The batch of the last mesh added: a frame's meshes come in runs of one kind.
  std::size_t last_ = 0;
};

}  // namespace orb
