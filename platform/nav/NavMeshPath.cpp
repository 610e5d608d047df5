/*
 * Sets a path's corners and status together, so that both calls leave an empty path as
 * PathInvalid.
 */
#include "platform/nav/NavMeshPath.h"

#include <utility>

namespace orb {

void NavMeshPath::clearCorners() {
  corners_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
}

void NavMeshPath::assign(std::vector<Vec3> corners, NavMeshPathStatus status) {
  corners_ = std::move(corners);
  status_ = corners_.empty() ? NavMeshPathStatus::PathInvalid : status;
}

}  // namespace orb
