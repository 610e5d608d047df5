#include "platform/nav/NavAgentCorridor.h"

#include "platform/nav/NavMeshData.h"

namespace orb {
namespace {

// NOTE: this Detour's setCorridor asserts on a path as long as its buffer, so paths are
// planned one polygon shorter.
constexpr int kCorridorPolygons = NavMeshData::kMaxPathPolygons + 1;

}  // namespace

NavAgentCorridor::NavAgentCorridor()
    : polys_(NavMeshData::kMaxPathPolygons),
      cornerPoints_(3 * (kCorridorPolygons + 1)),
      cornerFlags_(kCorridorPolygons + 1),
      cornerPolys_(kCorridorPolygons + 1) {
  corridor_.init(kCorridorPolygons);
  corners_.reserve(kCorridorPolygons + 1);
}

void NavAgentCorridor::reset(dtPolyRef ref, Vec3 p) {
  float pos[3];
  toFloats(p, pos);
  corridor_.reset(ref, pos);
  corners_.clear();
  length_ = 0;
}

bool NavAgentCorridor::plan(const NavMeshData& data, dtPolyRef targetRef, Vec3 target,
                            bool& partial) {
  int count = 0;
  if (!data.findPolygons(corridor_.getFirstPoly(), position(), targetRef, target, polys_, count,
                         partial)) {
    return false;
  }
  float end[3];
  toFloats(target, end);
  corridor_.setCorridor(end, polys_.data(), count);
  refreshCorners(data);
  return true;
}

void NavAgentCorridor::clearPath() {
  reset(corridor_.getFirstPoly(), position());
}

void NavAgentCorridor::moveTo(const NavMeshData& data, Vec3 p) {
  float to[3];
  toFloats(p, to);
  corridor_.movePosition(to, &data.query(), &data.filter());
}

void NavAgentCorridor::refreshCorners(const NavMeshData& data) {
  const int count =
      corridor_.findCorners(cornerPoints_.data(), cornerFlags_.data(), cornerPolys_.data(),
                            static_cast<int>(cornerFlags_.size()), &data.query(), &data.filter());
  corners_.clear();
  length_ = 0;
  Vec3 from = position();
  for (int i = 0; i < count; ++i) {
    const Vec3 corner = toVec3(&cornerPoints_[3 * i]);
    length_ += Vec3::distance(from, corner);
    corners_.push_back(corner);
    from = corner;
  }
}

}  // namespace orb
