/*
 * Walks an object along a planned path on a navigation mesh. An update settles which surface the
 * agent stands on, takes in outside moves of the transform, and only then picks a speed, walks the
 * corridor and turns the object. The corridor holds the position on the surface; expected_ and
 * heightOffset_ tie it to the transform. The surface is held weakly and locked before use, and
 * placed_ tells whether the corridor stands on it.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgentCorridor.h"
#include "platform/nav/NavAssert.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"

namespace orb {
namespace {

// Closer than this, the object is where the agent left it (world positions of children are
// recomputed through their parents, so they come back with rounding).
constexpr float kSameSpot = 1e-4f;
// An outside move that the surface cannot follow this far is a jump: the agent is placed anew.
constexpr float kJump = 0.5f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;

float horizontalDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<NavAgentCorridor>()) {}

// Defined here because unique_ptr can destroy NavAgentCorridor only where its type is complete.
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::setDestination(Vec3 target) {
  if (!isActiveAndEnabled()) {
    return false;
  }
  followSurface();
  const std::shared_ptr<NavMeshData> data = surface_.lock();
  if (data == nullptr || !placed_) {
    return false;
  }
  // Catching up may detach the agent, so placed_ is tested again before planning.
  followTransform(*data);
  return placed_ && planTo(*data, target);
}

bool NavMeshAgent::calculatePath(Vec3 target, NavMeshPath& path) const {
  const std::shared_ptr<NavMeshData> data = currentSurface();
  bool partial = false;
  const bool found =
      data != nullptr && data->route(objectPosition(), target, path.corners_, partial);
  if (found) {
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  } else {
    path.clearCorners();
  }
  NavAssert::flush();
  return found;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath_) {
    return NavMeshPathStatus::PathInvalid;
  }
  return partial_ ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::isOnNavMesh() const {
  const std::shared_ptr<NavMeshData> data = currentSurface();
  if (data == nullptr || !isActiveAndEnabled()) {
    return false;
  }
  Vec3 onSurface;
  // An agent placed on the current surface needs no search; otherwise the object's own position is
  // looked up, without placing the agent.
  return (placed_ && surface_.lock() == data) || data->nearest(objectPosition(), onSurface) != 0;
}

bool NavMeshAgent::warp(Vec3 position) {
  followSurface();
  const std::shared_ptr<NavMeshData> data = surface_.lock();
  Vec3 onSurface;
  const dtPolyRef ref = data != nullptr ? data->nearest(position, onSurface) : 0;
  if (ref == 0) {
    return false;
  }
  resetPath();
  corridor_->reset(ref, onSurface);
  placed_ = true;
  heightOffset_ = position.y - onSurface.y;
  transform().setPosition({onSurface.x, position.y, onSurface.z});
  // Read back rather than copied, so that rounding through a parent does not look like an outside
  // move next time.
  expected_ = transform().position();
  return true;
}

// Leaves destination_ alone, which lets followSurface plan it again after a detach.
void NavMeshAgent::resetPath() {
  hasPath_ = false;
  partial_ = false;
  remainingDistance_ = 0;
  currentSpeed_ = 0;
  velocity_ = {};
  desiredVelocity_ = {};
  if (placed_) {
    corridor_->clearPath();
  }
}

void NavMeshAgent::update() {
  followSurface();
  const std::shared_ptr<NavMeshData> data = surface_.lock();
  if (data == nullptr || !placed_) {
    return;
  }
  followTransform(*data);
  if (!placed_) {
    return;
  }
  const float dt = static_cast<float>(Time::deltaTime());
  steer(dt);
  advance(*data, dt);
  turn(dt);
  NavAssert::flush();
}

void NavMeshAgent::onDisable() {
  // With hasPath_ cleared, enabling the agent again places it but does not resume the old path.
  detach();
}

std::shared_ptr<NavMeshData> NavMeshAgent::currentSurface() const {
  NavMeshSurface* surface = NavMeshSurface::forAgentType(agentTypeId_);
  return surface != nullptr ? surface->data() : nullptr;
}

void NavMeshAgent::followSurface() {
  const std::shared_ptr<NavMeshData> current = currentSurface();
  const std::shared_ptr<NavMeshData> mine = surface_.lock();
  // A placed agent stays put only while its surface is alive and still current; two nulls do not
  // count as a match. An unplaced one tries again on every call as long as a surface exists.
  if (placed_ ? mine != nullptr && mine == current : current == nullptr) {
    return;
  }
  // Saved first, because detach clears hasPath_.
  const bool replan = hasPath_;
  detach();
  if (current == nullptr) {
    return;
  }
  place(current);
  if (replan && placed_) {
    planTo(*current, destination_);
  }
}

void NavMeshAgent::place(const std::shared_ptr<NavMeshData>& data) {
  surface_ = data;
  const Vec3 p = objectPosition();
  Vec3 onSurface;
  const dtPolyRef ref = data->nearest(p, onSurface);
  if (ref == 0) {
    return;
  }
  corridor_->reset(ref, onSurface);
  heightOffset_ = p.y - onSurface.y;
  expected_ = p;
  placed_ = true;
}

void NavMeshAgent::detach() {
  resetPath();
  placed_ = false;
  surface_.reset();
}

void NavMeshAgent::followTransform(const NavMeshData& data) {
  const Vec3 p = objectPosition();
  if (Vec3::distance(p, expected_) <= kSameSpot) {
    return;
  }
  corridor_->moveTo(data, {p.x, p.y - heightOffset_, p.z});
  // Only the horizontal gap counts as a jump. Lifting the object 2 m straight up from a flat floor
  // just raises heightOffset_ by 2.
  if (horizontalDistance(corridor_->position(), p) > kJump) {
    Vec3 onSurface;
    const dtPolyRef ref = data.nearest(p, onSurface);
    if (ref == 0) {
      detach();
      return;
    }
    corridor_->reset(ref, onSurface);
    // The corridor reset dropped the path polygons, so the route is planned again from the new
    // place.
    if (hasPath_) {
      planTo(data, destination_);
    }
  }
  heightOffset_ = p.y - corridor_->position().y;
  expected_ = p;
  if (hasPath_) {
    corridor_->refreshCorners(data);
    remainingDistance_ = corridor_->length();
  }
}

bool NavMeshAgent::planTo(const NavMeshData& data, Vec3 target) {
  Vec3 end;
  const dtPolyRef endRef = data.nearest(target, end);
  bool partial = false;
  // Nothing in the agent changes until the plan succeeds, so a failure leaves the old path's
  // state.
  if (endRef == 0 || !corridor_->plan(data, endRef, end, partial)) {
    return false;
  }
  hasPath_ = true;
  partial_ = partial;
  // Keeps the requested point, not its projection, so a later plan on another surface projects it
  // afresh.
  destination_ = target;
  remainingDistance_ = corridor_->length();
  return true;
}

// Picks this frame's speed: up by at most acceleration*dt towards `speed`, and never above what
// still lets it stop within the stopping distance at that acceleration.
void NavMeshAgent::steer(float dt) {
  const std::vector<Vec3>& corners = corridor_->corners();
  if (!hasPath_ || corners.empty()) {
    currentSpeed_ = 0;
    desiredVelocity_ = {};
    return;
  }
  const float accel = std::max(acceleration_, 0.0f);
  const float room = remainingDistance_ - stoppingDistance_;
  // Braking from v takes v²/(2a) metres, hence the root: at acceleration 8 with 0.25 m of room the
  // limit is 2 m/s. An acceleration of 0 gives 0, so the agent stands still.
  const float wanted = room > 0 ? std::min(std::max(speed_, 0.0f), std::sqrt(2 * accel * room)) : 0;
  desiredVelocity_ = (corners.front() - corridor_->position()).normalized() * wanted;
  currentSpeed_ = wanted > currentSpeed_ ? std::min(wanted, currentSpeed_ + accel * dt) : wanted;
}

// Walks currentSpeed_*dt along the corners (round them, not across), never past the end, and
// puts the object there. Without position updates the object waits for its own mover.
void NavMeshAgent::advance(const NavMeshData& data, float dt) {
  float travel = updatePosition_ ? std::min(currentSpeed_ * dt, remainingDistance_) : 0;
  if (travel > 0) {
    walk(data, travel);
    // The walk leaves the known corners and length out of date; both are needed below and by the
    // next steer.
    corridor_->refreshCorners(data);
    remainingDistance_ = corridor_->length();
    const Vec3 at = corridor_->position();
    transform().setPosition({at.x, at.y + heightOffset_, at.z});
    expected_ = objectPosition();
  }
  const std::vector<Vec3>& corners = corridor_->corners();
  // The direction is taken after the walk, so it points to the corner that is now next.
  velocity_ = corners.empty()
                  ? Vec3{}
                  : (corners.front() - corridor_->position()).normalized() * currentSpeed_;
}

// Walks `travel` metres through the corners, fetching further ones when it passes those known.
void NavMeshAgent::walk(const NavMeshData& data, float travel) {
  Vec3 from = corridor_->position();
  for (;;) {
    // moveTo leaves the corner list alone, but refreshCorners rewrites it and so must stay outside
    // this loop.
    for (const Vec3& corner : corridor_->corners()) {
      const float leg = Vec3::distance(from, corner);
      // With 0.5 m to travel and a corner 0.2 m away, the agent goes to the corner and spends 0.3
      // m beyond it. The strict test also rules out dividing by a zero leg.
      if (travel < leg) {
        corridor_->moveTo(data, from + (corner - from) * (travel / leg));
        return;
      }
      corridor_->moveTo(data, corner);
      travel -= leg;
      from = corner;
    }
    if (corridor_->reachesEnd() || corridor_->corners().empty()) {
      return;
    }
    corridor_->refreshCorners(data);
    from = corridor_->position();
  }
}

void NavMeshAgent::turn(float dt) {
  // Without horizontal motion atan2 would give heading 0 and swing a standing agent round.
  if (!updateRotation_ || std::hypot(velocity_.x, velocity_.z) < 1e-4f) {
    return;
  }
  const float heading = transform().rotation().yawDegrees();
  // Yaw is measured from +z towards +x, so motion along +x gives 90.
  const float wanted = std::atan2(velocity_.x, velocity_.z) * kDegrees;
  // At 120 degrees per second and a 0.02 s frame the step is 2.4 degrees. A negative speed counts
  // as 0, which keeps the clamp bounds in order.
  const float step = std::max(angularSpeed_, 0.0f) * dt;
  const float turnBy = std::clamp(deltaAngle(heading, wanted), -step, step);
  // Built from the yaw alone, so any tilt of the object is lost.
  transform().setRotation(Quat::angleAxis(heading + turnBy, Vec3::up()));
}

Vec3 NavMeshAgent::objectPosition() const {
  return transform().position();
}

}  // namespace orb
