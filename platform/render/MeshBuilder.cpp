/*
 * Appends transformed copies of parts to one triangle list, whose bounds then serve to rescale a
 * copy of it to the unit box. The builder's own data stays unscaled, so more parts can be added
 * after a fit.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace orb {
namespace {

Vec3 componentMin(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 componentMax(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vec3 divide(Vec3 a, Vec3 b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}

}  // namespace

MeshBuilder& MeshBuilder::add(const MeshData& part, Vec3 at, Vec3 size, Color colour, Quat turn) {
  assert(size.x > 0 && size.y > 0 && size.z > 0 && "MeshBuilder::add needs a positive size");
  // A part's indices count from its own first vertex, so they shift by the vertices already here:
  // after a 24-vertex box, index 2 becomes 26. It must be read before the loop grows the list.
  const auto first = static_cast<std::uint32_t>(data_.vertices.size());
  for (const MeshVertex& v : part.vertices) {
    // A normal goes with the inverse of the scale, so it stays square to a stretched surface.
    const Vec3 normal = (turn * divide(v.normal, size)).normalized();
    data_.vertices.push_back({at + turn * Vec3::scale(v.position, size), normal, v.uv, colour});
  }
  for (std::uint32_t index : part.indices) {
    data_.indices.push_back(first + index);
  }
  return *this;
}

Vec3 MeshBuilder::lowest() const {
  if (data_.vertices.empty()) {
    return Vec3::zero();
  }
  // Starts from a real corner, since starting from zero would stretch the bounds of a model lying
  // away from the origin.
  Vec3 low = data_.vertices.front().position;
  for (const MeshVertex& v : data_.vertices) {
    low = componentMin(low, v.position);
  }
  return low;
}

Vec3 MeshBuilder::highest() const {
  if (data_.vertices.empty()) {
    return Vec3::zero();
  }
  Vec3 high = data_.vertices.front().position;
  for (const MeshVertex& v : data_.vertices) {
    high = componentMax(high, v.position);
  }
  return high;
}

std::shared_ptr<const MeshData> MeshBuilder::fitUnitBox() const {
  const Vec3 low = lowest();
  const Vec3 extent = highest() - low;
  assert(extent.x > 0 && extent.y > 0 && extent.z > 0 && "MeshBuilder::fitUnitBox needs a solid");
  const Vec3 centre = low + extent * 0.5f;
  auto fitted = std::make_shared<MeshData>(data_);
  for (MeshVertex& v : fitted->vertices) {
    // With x from 1 to 3, the extent is 2 and the centre 2, so a corner at 3 lands on 0.5.
    v.position = divide(v.position - centre, extent);
    // Positions are divided by the extent, so normals are multiplied by it.
    v.normal = Vec3::scale(v.normal, extent).normalized();
  }
  return fitted;
}

}  // namespace orb
