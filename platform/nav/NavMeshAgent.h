#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshPath.h"

namespace orb {

class NavMeshData;
class NavAgentCorridor;

// Walks its object over the surface of its agent type (NavMeshSurface::forAgentType). Every
// frame (update hook, scaled time) it accelerates by at most `acceleration` towards `speed`
// along its path (a lower speed applies at once), slows so that it stops within
// `stoppingDistance` of the end, turns its object by at most angularSpeed*dt towards its motion
// when `updateRotation`, and moves the object's transform. It keeps the object's height above
// the surface as it found it (at placement, or after something else moved the object). Paths
// are planned at once, so `pathPending` is never true; after arrival `hasPath` stays true with a
// remaining distance of 0. An agent without a built surface does nothing and reports no path;
// when its surface goes away it loses its path, and when the surface is rebuilt it plans its
// destination again. Where an agent fits is its surface's business (agent radius and height of
// the surface); the agent's own `radius` and `height` are only reported.
class NavMeshAgent : public Behaviour {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  int agentTypeId() const { return agentTypeId_; }
  void setAgentTypeId(int id) { agentTypeId_ = id; }
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }  // metres per second, default 3.5
  float acceleration() const { return acceleration_; }
  void setAcceleration(float a) { acceleration_ = a; }  // metres per second², default 8
  float angularSpeed() const { return angularSpeed_; }
  void setAngularSpeed(float degPerSec) { angularSpeed_ = degPerSec; }  // default 120
  float stoppingDistance() const { return stoppingDistance_; }
  void setStoppingDistance(float d) { stoppingDistance_ = d; }  // default 0
  bool updateRotation() const { return updateRotation_; }
  void setUpdateRotation(bool on) { updateRotation_ = on; }  // default true
  // Off: the agent plans and steers (velocity, desiredVelocity) but leaves the transform to
  // another mover, and follows wherever that mover puts the object. Default on.
  bool updatePosition() const { return updatePosition_; }
  void setUpdatePosition(bool on) { updatePosition_ = on; }
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; }  // default 0.5
  float height() const { return height_; }
  void setHeight(float h) { height_ = h; }  // default 2

  // Plans a path from where the object stands to the surface point nearest `target`; false
  // (and the old path kept) when disabled, without a surface, or either end is off-surface.
  bool setDestination(Vec3 target);
  // The target of the last successful setDestination.
  Vec3 destination() const { return destination_; }
  // Fills `path` from where the object stands to `target`; true if a path (complete or
  // partial) was found, else the path is cleared and invalid. Works while disabled too.
  bool calculatePath(Vec3 target, NavMeshPath& path) const;
  // Along the current path to its end; 0 when none.
  float remainingDistance() const { return remainingDistance_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  // PathComplete or PathPartial while it has a path, else PathInvalid.
  NavMeshPathStatus pathStatus() const;
  Vec3 velocity() const { return velocity_; }
  // Where it wants to go at speed (slowing towards the end of its path).
  Vec3 desiredVelocity() const { return desiredVelocity_; }
  bool isOnNavMesh() const;
  // Moves the object to the surface point nearest `position` (keeping the given height above
  // it) and drops the path; false when off-surface or without a surface.
  bool warp(Vec3 position);
  // Drops the current path; the agent stops where it is.
  void resetPath();

 protected:
  void update() override;
  void onDisable() override;

 private:
  std::shared_ptr<NavMeshData> currentSurface() const;
  // Keeps the agent on the surface of its type: places it on a new one, drops a lost one.
  void followSurface();
  void place(const std::shared_ptr<NavMeshData>& data);
  void detach();
  // Catches up with the object when something else moved it.
  void followTransform(const NavMeshData& data);
  bool planTo(const NavMeshData& data, Vec3 target);
  void steer(float dt);
  void advance(const NavMeshData& data, float dt);
  void walk(const NavMeshData& data, float travel);
  void turn(float dt);
  Vec3 objectPosition() const;

  int agentTypeId_ = 0;
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  bool updateRotation_ = true;
  bool updatePosition_ = true;
  float radius_ = 0.5f;
  float height_ = 2.0f;

  std::unique_ptr<NavAgentCorridor> corridor_;
  std::weak_ptr<NavMeshData> surface_;
  bool placed_ = false;  // corridor_ stands on surface_
  bool partial_ = false;
  float currentSpeed_ = 0;
  Vec3 destination_{};
  Vec3 velocity_{};
  Vec3 desiredVelocity_{};
  Vec3 expected_{};  // where the object stands if nothing else moved it
  float heightOffset_ = 0;
  float remainingDistance_ = 0;
  bool hasPath_ = false;
};

}  // namespace orb
