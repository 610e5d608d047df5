#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace orb {

// One corner of a mesh: position and unit normal in the mesh's own axes (metres), a texture
// coordinate in [0, 1] with v growing upwards, and a linear colour that the material's colour
// multiplies (white leaves the material's colour as it is).
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color colour = Color::white();
};

// A triangle list that a backend uploads as it is: three indices into `vertices` a triangle,
// counter-clockwise when seen from the side its normals face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace orb
