#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace orb {

// One corner of a mesh: position and unit normal in the mesh's own axes (metres), and a texture
// coordinate in [0, 1] with v growing upwards.
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// A triangle list that a backend uploads as it is: three indices into `vertices` a triangle,
// counter-clockwise when seen from the side its normals face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace orb
