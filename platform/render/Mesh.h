#pragma once

#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace orb {

// The procedural primitives, each centred on its own origin. Sizes are at a scale of 1 and
// match the default colliders, so a mesh scaled like a collider covers it.
enum class PrimitiveShape {
  Box,       // 1 m cube
  Sphere,    // 1 m across
  Capsule,   // 1 m across, 2 m tall along y, caps included
  Cylinder,  // 1 m across, 2 m tall along y, closed
  Quad,      // 1 m square in the x-y plane, facing -z (towards a camera looking along +z)
  Plane,     // 1 m square in the x-z plane, facing +y
};

// The size (see `MeshRenderer::setSize`) that makes the capsule primitive cover a capsule
// collider of `radius` and `height`, in metres.
inline Vec3 capsuleSize(float radius, float height) {
  return {2 * radius, height / 2, 2 * radius};
}

// What a mesh renderer draws: a procedural primitive, or a triangle list made by code. Meshes
// share their data: every box is the same data, so a backend uploads it once and draws all boxes
// together, keyed by `&data()`.
class Mesh {
 public:
  // A box.
  Mesh();
  static Mesh primitive(PrimitiveShape shape);
  // A mesh of the given triangles [Limit: non-null; indices < vertex count].
  static Mesh generated(std::shared_ptr<const MeshData> data);

  // The primitive's shape; nothing for a generated mesh.
  std::optional<PrimitiveShape> shape() const { return shape_; }
  // Never null while the mesh exists.
  const MeshData& data() const { return *data_; }

 private:
  Mesh(std::optional<PrimitiveShape> shape, std::shared_ptr<const MeshData> data);

  std::optional<PrimitiveShape> shape_;
  std::shared_ptr<const MeshData> data_;
};

}  // namespace orb
