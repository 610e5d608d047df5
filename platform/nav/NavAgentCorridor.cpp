#include "platform/nav/NavAgentCorridor.h"

#include "platform/nav/NavMeshData.h"

namespace orb {
namespace {

// NOTE: this Detour's setCorridor asserts on a path as long as its buffer, so paths are
// planned one polygon shorter.
constexpr int kCorridorPolygons = NavMeshData::kMaxPathPolygons + 1;
// Corners fetched each refresh: the steering needs the first, a frame's walk seldom passes two.
constexpr int kCornersAhead = 4;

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
  reachesEnd_ = true;
  length_ = 0;
  forgetRest();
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
  forgetRest();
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
                            kCornersAhead, &data.query(), &data.filter());
  corners_.clear();
  for (int i = 0; i < count; ++i) {
    corners_.push_back(toVec3(&cornerPoints_[3 * i]));
  }
  // NOTE: Detour counts the start among the corners it fetches and then drops it, so a short
  // count does not mean the end was reached; the end's flag does.
  reachesEnd_ = count == 0 || (cornerFlags_[count - 1] & DT_STRAIGHTPATH_END) != 0;
  if (corners_.empty()) {
    length_ = 0;
    return;
  }
  const bool sameRest =
      restKnown_ && restFrom_ == corners_.front() && restFromPoly_ == cornerPolys_[0];
  if (!sameRest) {
    restFrom_ = corners_.front();
    restFromPoly_ = cornerPolys_[0];
    restLength_ = measureRest(data);
    restKnown_ = true;
  }
  length_ = Vec3::distance(position(), corners_.front()) + restLength_;
}

float NavAgentCorridor::measureRest(const NavMeshData& data) {
  int count = static_cast<int>(corners_.size());
  const float* points = cornerPoints_.data();
  if (!reachesEnd_) {
    count =
        corridor_.findCorners(cornerPoints_.data(), cornerFlags_.data(), cornerPolys_.data(),
                              static_cast<int>(cornerFlags_.size()), &data.query(), &data.filter());
  }
  float rest = 0;
  for (int i = 1; i < count; ++i) {
    rest += Vec3::distance(toVec3(&points[3 * (i - 1)]), toVec3(&points[3 * i]));
  }
  return rest;
}

}  // namespace orb
