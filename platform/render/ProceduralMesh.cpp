#include "platform/render/ProceduralMesh.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orb {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalf = 0.5f;

// The default tessellations: round enough at the sizes the game shows them.
constexpr int kSegments = 24;
constexpr int kSphereRings = 12;
constexpr int kCapRings = 6;

std::uint32_t indexOf(const MeshData& mesh) {
  return static_cast<std::uint32_t>(mesh.vertices.size());
}

// A square face of side 1 centred on `centre`, facing `normal`; `u` x `v` must equal `normal`
// so that its triangles turn counter-clockwise seen from the front.
void addFace(MeshData& mesh, Vec3 centre, Vec3 normal, Vec3 u, Vec3 v) {
  const std::uint32_t first = indexOf(mesh);
  const Vec2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 c : corners) {
    const Vec3 at = centre + u * (c.x - kHalf) + v * (c.y - kHalf);
    mesh.vertices.push_back({at, normal, c});
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
    mesh.indices.push_back(first + i);
  }
}

// One circle of a surface of revolution about y: its height, its radius, the normal's parts
// along y and away from the axis, and its texture row.
struct Ring {
  float y;
  float radius;
  float normalY;
  float normalOut;
  float v;
};

// Revolves consecutive rings into bands of quads; a band closing on a ring of radius 0 (a pole
// or a cap's centre) is a fan of single triangles, so no triangle has zero area.
void addLathe(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
  const std::uint32_t first = indexOf(mesh);
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (const Ring& ring : rings) {
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(u * 2 * kPi);
      const float c = std::cos(u * 2 * kPi);
      mesh.vertices.push_back({{ring.radius * s, ring.y, ring.radius * c},
                               {ring.normalOut * s, ring.normalY, ring.normalOut * c},
                               {u, ring.v}});
    }
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    const std::uint32_t upper = first + static_cast<std::uint32_t>(i) * columns;
    const std::uint32_t lower = upper + columns;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      if (rings[i + 1].radius > 0) {
        mesh.indices.insert(mesh.indices.end(), {lower + j, lower + j + 1, upper + j + 1});
      }
      if (rings[i].radius > 0) {
        mesh.indices.insert(mesh.indices.end(), {lower + j, upper + j + 1, upper + j});
      }
    }
  }
}

// A ring on a hemisphere of radius 0.5 centred at height `centreY`, `angle` radians from the
// top pole; `v` maps the capsule's full height `height` onto [0, 1].
Ring sphereRing(float angle, float centreY, float height) {
  const float ny = std::cos(angle);
  const float out = std::abs(std::sin(angle)) < 1e-6f ? 0 : std::sin(angle);
  const float y = centreY + kHalf * ny;
  return {y, kHalf * out, ny, out, y / height + kHalf};
}

}  // namespace

MeshData ProceduralMesh::build(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return box();
    case PrimitiveShape::Sphere:
      return sphere(kSegments, kSphereRings);
    case PrimitiveShape::Capsule:
      return capsule(kSegments, kCapRings);
    case PrimitiveShape::Cylinder:
      return cylinder(kSegments);
    case PrimitiveShape::Quad:
      return quad();
    case PrimitiveShape::Plane:
      return plane();
  }
  return {};
}

MeshData ProceduralMesh::box() {
  MeshData mesh;
  const Vec3 x = Vec3::right();
  const Vec3 y = Vec3::up();
  const Vec3 z = Vec3::forward();
  addFace(mesh, x * kHalf, x, -z, y);
  addFace(mesh, -x * kHalf, -x, z, y);
  addFace(mesh, y * kHalf, y, x, -z);
  addFace(mesh, -y * kHalf, -y, x, z);
  addFace(mesh, z * kHalf, z, x, y);
  addFace(mesh, -z * kHalf, -z, -x, y);
  return mesh;
}

MeshData ProceduralMesh::sphere(int segments, int rings) {
  assert(segments >= 3 && rings >= 2 && "ProceduralMesh::sphere needs 3 segments and 2 rings");
  std::vector<Ring> profile;
  for (int i = 0; i <= rings; ++i) {
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back(sphereRing(angle, 0, 1));
  }
  MeshData mesh;
  addLathe(mesh, profile, segments);
  return mesh;
}

MeshData ProceduralMesh::capsule(int segments, int capRings) {
  assert(segments >= 3 && capRings >= 1 && "ProceduralMesh::capsule needs 3 segments, 1 ring");
  constexpr float kHeight = 2;
  const float centre = kHeight / 2 - kHalf;
  std::vector<Ring> profile;
  for (int i = 0; i <= capRings; ++i) {
    const float angle = kPi / 2 * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back(sphereRing(angle, centre, kHeight));
  }
  for (int i = 0; i <= capRings; ++i) {
    const float angle = kPi / 2 * (1 + static_cast<float>(i) / static_cast<float>(capRings));
    profile.push_back(sphereRing(angle, -centre, kHeight));
  }
  MeshData mesh;
  addLathe(mesh, profile, segments);
  return mesh;
}

MeshData ProceduralMesh::cylinder(int segments) {
  assert(segments >= 3 && "ProceduralMesh::cylinder needs 3 segments");
  constexpr float kTop = 1;
  MeshData mesh;
  addLathe(mesh, {{kTop, 0, 1, 0, 1}, {kTop, kHalf, 1, 0, 1}}, segments);
  addLathe(mesh, {{kTop, kHalf, 0, 1, 1}, {-kTop, kHalf, 0, 1, 0}}, segments);
  addLathe(mesh, {{-kTop, kHalf, -1, 0, 0}, {-kTop, 0, -1, 0, 0}}, segments);
  return mesh;
}

MeshData ProceduralMesh::frustum(int segments, float topShare) {
  assert(segments >= 3 && topShare >= 0 && topShare <= 1 && "ProceduralMesh::frustum's limits");
  constexpr float kTop = 1;
  const float top = kHalf * topShare;
  // The side leans in by (kHalf - top) over its 2 m, so its normal leans up by as much.
  const Vec3 side = Vec3{2 * kTop, kHalf - top, 0}.normalized();
  MeshData mesh;
  if (top > 0) {
    addLathe(mesh, {{kTop, 0, 1, 0, 1}, {kTop, top, 1, 0, 1}}, segments);
  }
  addLathe(mesh, {{kTop, top, side.y, side.x, 1}, {-kTop, kHalf, side.y, side.x, 0}}, segments);
  addLathe(mesh, {{-kTop, kHalf, -1, 0, 0}, {-kTop, 0, -1, 0, 0}}, segments);
  return mesh;
}

MeshData ProceduralMesh::quad() {
  MeshData mesh;
  addFace(mesh, Vec3::zero(), -Vec3::forward(), -Vec3::right(), Vec3::up());
  return mesh;
}

MeshData ProceduralMesh::plane() {
  MeshData mesh;
  addFace(mesh, Vec3::zero(), Vec3::up(), Vec3::right(), -Vec3::forward());
  return mesh;
}

}  // namespace orb
