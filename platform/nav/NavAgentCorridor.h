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

  // Recomputes the next few corners from the position, and the length to the end of the path.
  void refreshCorners(const NavMeshData& data);
  // The next corners ahead (the position itself left out), in order; the last one is the path's
  // end when `reachesEnd`, else more follow and a refresh from further on fetches them.
  const std::vector<Vec3>& corners() const { return corners_; }
  bool reachesEnd() const { return reachesEnd_; }
  // Length of the way from the position through every corner to the end of the path.
  float length() const { return length_; }

 private:
  // The length from the first corner to the end, measured through every corner.
  float measureRest(const NavMeshData& data);
  void forgetRest() { restKnown_ = false; }

  dtPathCorridor corridor_;
  std::vector<dtPolyRef> polys_;
  std::vector<float> cornerPoints_;
  std::vector<unsigned char> cornerFlags_;
  std::vector<dtPolyRef> cornerPolys_;
  std::vector<Vec3> corners_;
  bool reachesEnd_ = true;
  float length_ = 0;
  // The way beyond the first corner depends only on that corner and the path polygons after it,
  // which moving along the path leaves alone: it is measured again only when the corner changes.
  bool restKnown_ = false;
  Vec3 restFrom_{};
  dtPolyRef restFromPoly_ = 0;
  float restLength_ = 0;
};

}  // namespace orb
