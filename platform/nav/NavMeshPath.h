#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace orb {

class NavMeshAgent;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The result of a path query: the corners to walk through, from the start to the goal (or, for
// a partial path, to the point nearest the goal that can be reached).
class NavMeshPath {
 public:
  const std::vector<Vec3>& corners() const { return corners_; }
  // PathInvalid when empty or new.
  NavMeshPathStatus status() const { return status_; }
  void clearCorners();

  // Fills the path; queries use it, and so can tests of code that measures paths.
  void assign(std::vector<Vec3> corners, NavMeshPathStatus status);

 private:
  friend class NavMeshAgent;  // fills the path in place, reusing its storage

  std::vector<Vec3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace orb
