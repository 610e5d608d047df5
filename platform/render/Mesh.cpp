/*
 * Makes meshes from a cache of primitives or from the caller's triangles; both ways end in the
 * private constructor, which stores the shape and shares the data.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cassert>
#include <utility>

#include "platform/render/ProceduralMesh.h"

namespace orb {
namespace {

// Counts the shapes by the last enumerator: Plane must stay last and the values run from 0 without
// gaps, as they index the cache.
constexpr std::size_t kShapes = static_cast<std::size_t>(PrimitiveShape::Plane) + 1;

// Built on first use and kept for the program's life, so every mesh of a shape shares one copy.
const std::shared_ptr<const MeshData>& sharedData(PrimitiveShape shape) {
  // The first call builds all the shapes, whichever is asked for; later calls only index.
  static const std::array<std::shared_ptr<const MeshData>, kShapes> cache = [] {
    std::array<std::shared_ptr<const MeshData>, kShapes> built;
    for (std::size_t i = 0; i < kShapes; ++i) {
      built[i] =
          std::make_shared<const MeshData>(ProceduralMesh::build(static_cast<PrimitiveShape>(i)));
    }
    return built;
  }();
  return cache[static_cast<std::size_t>(shape)];
}

}  // namespace

Mesh::Mesh() : Mesh(primitive(PrimitiveShape::Box)) {}

Mesh::Mesh(std::optional<PrimitiveShape> shape, std::shared_ptr<const MeshData> data)
    : shape_(shape), data_(std::move(data)) {}

Mesh Mesh::primitive(PrimitiveShape shape) {
  return Mesh(shape, sharedData(shape));
}

Mesh Mesh::generated(std::shared_ptr<const MeshData> data) {
  assert(data != nullptr && "Mesh::generated needs mesh data");
  return Mesh(std::nullopt, std::move(data));
}

}  // namespace orb
