#pragma once

#include <vector>

#include "DetourPathCorridor.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshData.h"

namespace orb {

// An agent's place on a surface and the polygons of its path, on Detour's path corridor: moves
// stay on the surface, and the corridor grows or shrinks as the position moves along it.
class NavAgentCorridor {
 public:
  NavAgentCorridor();

  // Stands on polygon `ref` at `p`, with no path.
  void reset(dtPolyRef ref, Vec3 p);
  Vec3 position() const { return toVec3(corridor_.getPos()); }

  // Plans from the position to `target` (on polygon `targetRef`); false when no path starts,
  // leaving the corridor as it was. `partial` tells that the target cannot be reached.
  bool plan(const NavMeshData& data, dtPolyRef targetRef, Vec3 target, bool& partial);
  // Drops the path, keeping the position.
  void clearPath();
  // Moves towards `p` over the surface, stopping at its edge.
  void moveTo(const NavMeshData& data, Vec3 p);

  // Recomputes the corners from the position to the end of the path.
  void refreshCorners(const NavMeshData& data);
  // The corners ahead (the position itself left out), the last one the path's end.
  const std::vector<Vec3>& corners() const { return corners_; }
  // Length of the way through the corners.
  float length() const { return length_; }

 private:
  dtPathCorridor corridor_;
  std::vector<dtPolyRef> polys_;
  std::vector<float> cornerPoints_;
  std::vector<unsigned char> cornerFlags_;
  std::vector<dtPolyRef> cornerPolys_;
  std::vector<Vec3> corners_;
  float length_ = 0;
};

}  // namespace orb
