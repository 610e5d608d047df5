#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/core/Math.h"

namespace orb {

// A built Detour navigation mesh with its query object, shared by a surface and the agents on
// it. Built on any thread; queried on the main thread only (the query object keeps state).
class NavMeshData {
 public:
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };
  using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;
  using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

  // `placementExtents`: half sizes of the box searched around a point for the surface under or
  // next to it (an agent's position, a target).
  NavMeshData(MeshPtr mesh, QueryPtr query, Vec3 placementExtents);

  dtNavMeshQuery& query() const { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }
  Vec3 placementExtents() const { return placementExtents_; }

  // The polygon nearest `p` within the box of half sizes `halfExtents`, and the point on it;
  // 0 when there is none.
  dtPolyRef nearest(Vec3 p, Vec3 halfExtents, Vec3& onSurface) const;
  dtPolyRef nearest(Vec3 p, Vec3& onSurface) const {
    return nearest(p, placementExtents_, onSurface);
  }

  // Plans from `start` on polygon `startRef` to `end` on polygon `endRef`: the polygons walked
  // through into `polys` (at most its size), false when no path starts. `partial` tells that
  // the goal cannot be reached; `end` is then moved to the reachable point nearest it.
  bool findPolygons(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3& end,
                    std::span<dtPolyRef> polys, int& count, bool& partial) const;
  // The corners of the shortest way from `start` to `end` through `polys`, start included.
  void straighten(Vec3 start, Vec3 end, std::span<const dtPolyRef> polys,
                  std::vector<Vec3>& corners) const;
  // Both at once, from and to any points on the surface; false when either is off it.
  bool route(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& partial) const;

  int polygonCount() const;

  // The longest path, in polygons, that a query returns; a longer one is cut short (partial).
  static constexpr int kMaxPathPolygons = 4096;
  // The serialised mesh, for comparing builds.
  std::span<const unsigned char> bytes() const;

 private:
  MeshPtr mesh_;
  QueryPtr query_;
  dtQueryFilter filter_;
  Vec3 placementExtents_;
  // Reused by every query (main thread only), so queries do not allocate.
  mutable std::vector<dtPolyRef> polys_;
  mutable std::vector<float> points_;
};

// Conversions between our vectors and Detour's float triples.
inline Vec3 toVec3(const float* v) {
  return {v[0], v[1], v[2]};
}
inline void toFloats(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace orb
