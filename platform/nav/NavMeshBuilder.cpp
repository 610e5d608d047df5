#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/nav/NavAssert.h"
#include "platform/nav/NavMeshData.h"

namespace orb {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr int kVertsPerPoly = 6;
constexpr float kMaxSimplificationError = 1.3f;  // voxels
constexpr float kMinIslandArea = 0.04f;          // m²: smaller islands are dropped
constexpr float kMergeRegionArea = 4.0f;         // m²: smaller regions join a neighbour
constexpr float kDetailSampleDistance = 10.0f;   // m
constexpr unsigned short kWalkableFlag = 1;      // flag 0 would be excluded by every filter
// Larger grids are refused rather than allocated (at 0.2 m voxels, about 800 m square).
constexpr double kMaxColumns = 4096.0 * 4096.0;
// Box faces on a voxel edge (within this fraction of a voxel) do not spill into the next voxel.
constexpr float kEdgeTolerance = 0.01f;

// Keeps Recast's error messages, so that a failed step can say why.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  const std::string& errors() const { return errors_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) {
      errors_.append(errors_.empty() ? "" : "; ").append(msg, static_cast<std::size_t>(len));
    }
  }

 private:
  std::string errors_;
};

struct Extent {
  float min[3];
  float max[3];
};

Extent boundsOf(const std::vector<NavMeshBox>& boxes) {
  Extent e{{boxes[0].center.x, boxes[0].center.y, boxes[0].center.z},
           {boxes[0].center.x, boxes[0].center.y, boxes[0].center.z}};
  for (const NavMeshBox& b : boxes) {
    const float c[3] = {b.center.x, b.center.y, b.center.z};
    const float h[3] = {std::abs(b.extents.x), std::abs(b.extents.y), std::abs(b.extents.z)};
    for (int i = 0; i < 3; ++i) {
      e.min[i] = std::min(e.min[i], c[i] - h[i]);
      e.max[i] = std::max(e.max[i], c[i] + h[i]);
    }
  }
  return e;
}

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool fitsGrid(const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& s) {
  const bool allFinite = std::all_of(boxes.begin(), boxes.end(), [](const NavMeshBox& b) {
    return finite(b.center) && finite(b.extents);
  });
  if (!allFinite || !(s.cellSize > 0) || !(s.cellHeight > 0)) {
    return false;
  }
  const Extent e = boundsOf(boxes);
  const double columns = (double{e.max[0]} - e.min[0] + 2 * s.cellSize) / s.cellSize *
                         ((double{e.max[2]} - e.min[2] + 2 * s.cellSize) / s.cellSize);
  return columns <= kMaxColumns;
}

float along(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Moves the grid's origin down by less than a voxel so that the faces of the thinnest box along
// the axis (a wall) fall on voxel edges. Walls on the same grid then cover exactly their own
// thickness instead of spilling into the voxels beside them.
float alignedOrigin(const std::vector<NavMeshBox>& boxes, int axis, float min, float cs) {
  const NavMeshBox& thinnest =
      *std::min_element(boxes.begin(), boxes.end(), [axis](const auto& a, const auto& b) {
        return std::abs(along(a.extents, axis)) < std::abs(along(b.extents, axis));
      });
  const float face = along(thinnest.center, axis) - std::abs(along(thinnest.extents, axis));
  return face - cs * std::ceil((face - min) / cs - kEdgeTolerance);
}

rcConfig configFor(const std::vector<NavMeshBox>& boxes, const NavMeshBuildSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  cfg.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentClimb / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = std::max(1, static_cast<int>(kMinIslandArea / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  // Floors are flat, so the polygons' own heights are exact and height samples are kept sparse.
  // NOTE: a sample distance of 0 (no sampling) crashes this Recast's detail mesh build.
  cfg.detailSampleDist = kDetailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch;
  const Extent e = boundsOf(boxes);
  rcVcopy(cfg.bmin, e.min);
  rcVcopy(cfg.bmax, e.max);
  cfg.bmin[0] = alignedOrigin(boxes, 0, e.min[0], cfg.cs);
  cfg.bmin[2] = alignedOrigin(boxes, 2, e.min[2], cfg.cs);
  cfg.width = static_cast<int>(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs - kEdgeTolerance));
  cfg.height = static_cast<int>(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs - kEdgeTolerance));
  return cfg;
}

// The voxels [first, last] a box covers along one axis, from its extent in voxel units.
void coveredRange(float lo, float hi, int count, int& first, int& last) {
  first = std::max(0, static_cast<int>(std::floor(lo + kEdgeTolerance)));
  last = std::min(count - 1, static_cast<int>(std::ceil(hi - kEdgeTolerance)) - 1);
  last = std::max(last, std::min(first, count - 1));
}

// Boxes are solid, so each becomes one span per covered column, its top marked walkable
// (filtering and erosion below take away tops that are too narrow, too low or too steep to
// reach). Rasterising their faces as triangles would leave big boxes hollow.
bool rasterize(rcContext& ctx, const std::vector<NavMeshBox>& boxes, const rcConfig& cfg,
               rcHeightfield& hf) {
  for (const NavMeshBox& b : boxes) {
    const Vec3 h{std::abs(b.extents.x), std::abs(b.extents.y), std::abs(b.extents.z)};
    int x0, x1, z0, z1;
    coveredRange((b.center.x - h.x - cfg.bmin[0]) / cfg.cs,
                 (b.center.x + h.x - cfg.bmin[0]) / cfg.cs, cfg.width, x0, x1);
    coveredRange((b.center.z - h.z - cfg.bmin[2]) / cfg.cs,
                 (b.center.z + h.z - cfg.bmin[2]) / cfg.cs, cfg.height, z0, z1);
    const float bottom = (b.center.y - h.y - cfg.bmin[1]) / cfg.ch;
    const float top = (b.center.y + h.y - cfg.bmin[1]) / cfg.ch;
    const int smin = std::clamp(static_cast<int>(std::floor(bottom + kEdgeTolerance)), 0,
                                RC_SPAN_MAX_HEIGHT - 1);
    const int smax =
        std::clamp(static_cast<int>(std::ceil(top - kEdgeTolerance)), smin + 1, RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                       static_cast<unsigned short>(smax), RC_WALKABLE_AREA, cfg.walkableClimb)) {
          return false;
        }
      }
    }
  }
  return true;
}

struct Meshes {
  PolyMeshPtr poly{rcAllocPolyMesh()};
  DetailPtr detail{rcAllocPolyMeshDetail()};
};

bool buildPolygons(rcContext& ctx, const std::vector<NavMeshBox>& boxes, const rcConfig& cfg,
                   Meshes& out, std::string& error) {
  HeightfieldPtr hf{rcAllocHeightfield()};
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not allocate the voxel grid";
    return false;
  }
  if (!rasterize(ctx, boxes, cfg, *hf)) {
    error = "could not voxelise the colliders";
    return false;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
  CompactPtr chf{rcAllocCompactHeightfield()};
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
    error = "could not build the compact voxel grid";
    return false;
  }
  hf.reset();
  // Erode the walkable area by the agent radius, so that the agent can be routed as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
      !rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not partition the walkable area";
    return false;
  }
  ContoursPtr contours{rcAllocContourSet()};
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                    *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
    error = "could not trace the walkable outlines";
    return false;
  }
  if (!out.poly || !out.detail ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly) ||
      !rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *out.detail)) {
    error = "could not build the polygons";
    return false;
  }
  if (out.poly->npolys == 0) {
    error = "nothing walkable";
    return false;
  }
  return true;
}

std::unique_ptr<NavMeshData> toDetour(Meshes& meshes, const rcConfig& cfg,
                                      const NavMeshBuildSettings& s, std::string& error) {
  rcPolyMesh& pm = *meshes.poly;
  std::fill(pm.flags, pm.flags + pm.npolys, kWalkableFlag);
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = meshes.detail->meshes;
  params.detailVerts = meshes.detail->verts;
  params.detailVertsCount = meshes.detail->nverts;
  params.detailTris = meshes.detail->tris;
  params.detailTriCount = meshes.detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &bytes, &size)) {
    error = "could not pack the polygons";
    return nullptr;
  }
  NavMeshData::MeshPtr mesh{dtAllocNavMesh()};
  if (!mesh || dtStatusFailed(mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    error = "could not load the polygons";
    return nullptr;
  }
  NavMeshData::QueryPtr query{dtAllocNavMeshQuery()};
  const int nodes = std::clamp(pm.npolys + 1, 512, 65535);
  if (!query || dtStatusFailed(query->init(mesh.get(), nodes))) {
    error = "could not prepare path queries";
    return nullptr;
  }
  const float reach = std::max(2 * s.agentRadius, 0.5f) + cfg.cs;
  return std::make_unique<NavMeshData>(std::move(mesh), std::move(query),
                                       Vec3{reach, std::max(s.agentHeight, 1.0f), reach});
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::build(const std::vector<NavMeshBox>& boxes,
                                                   const NavMeshBuildSettings& settings,
                                                   std::string& error) {
  NavAssert::install();
  if (boxes.empty()) {
    error = "no static colliders";
    return nullptr;
  }
  if (!fitsGrid(boxes, settings)) {
    error = "the colliders do not fit a voxel grid (not finite, or too large)";
    return nullptr;
  }
  const rcConfig cfg = configFor(boxes, settings);
  BuildContext ctx;
  Meshes meshes;
  std::unique_ptr<NavMeshData> data;
  if (buildPolygons(ctx, boxes, cfg, meshes, error)) {
    data = toDetour(meshes, cfg, settings, error);
  }
  if (data == nullptr && !ctx.errors().empty()) {
    error += " (" + ctx.errors() + ")";
  }
  return data;
}

}  // namespace orb
