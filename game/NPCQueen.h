#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/RaycastHit.h"

namespace orb {
class GameObject;
class NavMeshAgent;
}  // namespace orb

// The Red Queen: patrols her control points at walking pace and runs after the heroine when she
// is close by walking distance (not straight-line distance, so a wall between them counts). She
// stands still whenever the level clock is not running ("TimerRunning" is not 1). Catching the
// heroine is the heroine's contact with the "reina" body, not this component's business.
class NPCQueen : public orb::Behaviour {
 public:
  static constexpr float kChaseSpeed = 7;
  static constexpr float kChaseAcceleration = 7;
  static constexpr float kPatrolSpeed = 2;
  static constexpr float kPatrolAcceleration = 2;
  static constexpr float kArrivalDistance = 0.3f;

  // The heroine, found at start by the tag "mirela".
  orb::Ref<orb::GameObject> TheTarget;
  // Walking distance to the heroine at the last path query that found a path.
  float TargetDistance = 0;
  // The patrol points, in patrol order.
  std::vector<orb::Ref<orb::GameObject>> controlPoints;
  // Both the forward ray's hit and the walking distance must be below this to start a chase.
  float detectionDistance = 1;
  // The last forward ray cast.
  orb::RaycastHit Shot;
  // The navigation agent; when empty at start, the one on this object.
  orb::Ref<orb::NavMeshAgent> agent;
  // Reused by every path query.
  orb::NavMeshPath path;
  // False: patrol the points in order; true: draw the next one at random.
  bool aleatoryMode = false;
  // Index of the next patrol point.
  int destPoint = 0;

  // Sends the agent to the next patrol point.
  void GoToNextPoint();
  // The walking length of `path`: 0 when invalid or shorter than two corners.
  static float GetPathLength(const orb::NavMeshPath& path);

 protected:
  void start() override;
  void update() override;

 private:
  bool clockRunning() const;
  void standStill();
  void lookForHeroine();
  void faceVelocity();

  bool missingPointsLogged_ = false;
};
