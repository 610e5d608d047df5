/*
 * Answers path questions on a built Detour mesh. A query snaps both ends to their nearest
 * polygons, plans the run of polygons between them and then pulls that run tight into corners;
 * route does these steps in order and stops at the first that fails. Its scratch buffers polys_
 * and points_ are overwritten by the next query, so results are copied out before returning.
 */
#include "platform/nav/NavMeshData.h"

#include <utility>

namespace orb {

// The buffers get their full size here: 4096 polygons, and 3 * 4097 = 12291 floats for the
// corners.
NavMeshData::NavMeshData(MeshPtr mesh, QueryPtr query, Vec3 placementExtents)
    : mesh_(std::move(mesh)),
      query_(std::move(query)),
      placementExtents_(placementExtents),
      polys_(kMaxPathPolygons),
      points_(3 * (kMaxPathPolygons + 1)) {}

dtPolyRef NavMeshData::nearest(Vec3 p, Vec3 halfExtents, Vec3& onSurface) const {
  float center[3];
  float extents[3];
  float point[3];
  toFloats(p, center);
  toFloats(halfExtents, extents);
  dtPolyRef ref = 0;
  // NOTE: finding nothing is a success with ref 0, so the ref is what tells.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, point)) || ref == 0) {
    return 0;
  }
  onSurface = toVec3(point);
  return ref;
}

bool NavMeshData::findPolygons(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3& end,
                               std::span<dtPolyRef> polys, int& count, bool& partial) const {
  float from[3];
  float to[3];
  toFloats(start, from);
  toFloats(end, to);
  count = 0;
  const dtStatus status = query_->findPath(startRef, endRef, from, to, &filter_, polys.data(),
                                           &count, static_cast<int>(polys.size()));
  if (dtStatusFailed(status) || count == 0) {
    return false;
  }
  // An unreachable goal, or a path longer than the buffer, ends on another polygon.
  partial = polys[count - 1] != endRef;
  // The end moves onto the last polygon reached, so that straighten gets a goal lying inside its
  // polygons.
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], to, closest, nullptr))) {
      end = toVec3(closest);
    }
  }
  return true;
}

void NavMeshData::straighten(Vec3 start, Vec3 end, std::span<const dtPolyRef> polys,
                             std::vector<Vec3>& corners) const {
  float from[3];
  float to[3];
  toFloats(start, from);
  toFloats(end, to);
  // Stays 0 if the query yields nothing; corners then ends up empty, which route reports as false.
  int count = 0;
  const int capacity = static_cast<int>(points_.size() / 3);
  query_->findStraightPath(from, to, polys.data(), static_cast<int>(polys.size()), points_.data(),
                           nullptr, nullptr, &count, capacity);
  corners.clear();
  for (int i = 0; i < count; ++i) {
    corners.push_back(toVec3(&points_[3 * i]));
  }
}

bool NavMeshData::route(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& partial) const {
  Vec3 start;
  Vec3 end;
  const dtPolyRef startRef = nearest(from, start);
  // A missing start also gives endRef 0, so one test below covers both ends.
  const dtPolyRef endRef = startRef != 0 ? nearest(to, end) : 0;
  int count = 0;
  if (endRef == 0 || !findPolygons(startRef, start, endRef, end, polys_, count, partial)) {
    corners.clear();
    return false;
  }
  // Only the first count entries belong to this path; the rest of polys_ is left over.
  straighten(start, end, std::span<const dtPolyRef>(polys_.data(), count), corners);
  return !corners.empty();
}

int NavMeshData::polygonCount() const {
  // The const reference selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

std::span<const unsigned char> NavMeshData::bytes() const {
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = mesh.getTile(0);
  if (tile == nullptr || tile->data == nullptr) {
    return {};
  }
  // A view into the tile's own memory, valid only while the mesh lives.
  return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

}  // namespace orb
