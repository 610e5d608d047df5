/*
 * Moves a navigation agent between patrol points and diverts it towards the heroine when she is
 * near. Each update checks the clock, looks for her, tests for arrival and then turns the body. A
 * chase has no flag of its own: it overwrites the agent's destination and speed, and patrol values
 * return once the arrival test passes.
 */
#include "game/NPCQueen.h"

#include "game/ClockKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Service.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"

void NPCQueen::start() {
  if (!agent) {
    agent = getComponent<orb::NavMeshAgent>();
  }
  GoToNextPoint();
  TheTarget = orb::GameObject::findWithTag("mirela");
  path = orb::NavMeshPath{};
}

// In order mode destPoint is already advanced when this returns, so it names the point after the
// one being walked to; with three points, 2 is followed by 0.
void NPCQueen::GoToNextPoint() {
  const int count = static_cast<int>(controlPoints.size());
  if (count == 0) {
    if (!missingPointsLogged_) {
      orb::Log::error("NPCQueen: '" + gameObject().name() +
                      "' has no control points to patrol; she stands");
      missingPointsLogged_ = true;
    }
    return;
  }
  if (aleatoryMode) {
    destPoint = orb::Random::range(0, count);
    agent->setDestination(controlPoints[destPoint]->transform().position());
    return;
  }
  // destPoint is public and the list can change size, so the index is checked before use.
  if (destPoint < 0 || destPoint >= count) {
    destPoint = 0;
  }
  agent->setDestination(controlPoints[destPoint]->transform().position());
  destPoint = destPoint + 1 >= count ? 0 : destPoint + 1;
}

// Sums the straight legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7.
float NPCQueen::GetPathLength(const orb::NavMeshPath& path) {
  const std::vector<orb::Vec3>& corners = path.corners();
  if (path.status() == orb::NavMeshPathStatus::PathInvalid || corners.size() < 2) {
    return 0;
  }
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    length += orb::Vec3::distance(corners[i - 1], corners[i]);
  }
  return length;
}

void NPCQueen::update() {
  if (!clockRunning()) {
    standStill();
    return;
  }
  lookForHeroine();
  if (agent->remainingDistance() <= kArrivalDistance) {
    agent->setSpeed(kPatrolSpeed);
    agent->setAcceleration(kPatrolAcceleration);
    GoToNextPoint();
  }
  faceVelocity();
}

bool NPCQueen::clockRunning() const {
  return orb::Service<orb::Prefs>::get().getInt(ClockKeys::kTimerRunning, 0) == 1;
}

// Targeting her own position matters as much as the zero speed: once the clock runs again the
// arrival test can pass, which restores the patrol speed and picks a point.
void NPCQueen::standStill() {
  agent->setDestination(agent->transform().position());
  agent->setSpeed(0);
}

void NPCQueen::lookForHeroine() {
  orb::GameObject* heroine = TheTarget.get();
  // A hit farther than the detection distance opens nothing, so the ray ends there.
  orb::RaycastHit hit;
  if (heroine == nullptr || !orb::Physics::raycast(transform().position(), transform().forward(),
                                                   hit, detectionDistance)) {
    return;
  }
  Shot = hit;
  if (Shot.distance >= detectionDistance) {
    return;
  }
  const orb::Vec3 target = heroine->transform().position();
  // Without a path, TargetDistance and the current destination stay as they were.
  if (!agent->calculatePath(target, path)) {
    return;
  }
  TargetDistance = GetPathLength(path);
  // A hit at 0.5 with a walk of 3 round a wall starts no chase at the default distance of 1.
  if (TargetDistance < detectionDistance) {
    agent->setDestination(target);
    agent->setSpeed(kChaseSpeed);
    agent->setAcceleration(kChaseAcceleration);
  }
}

// A standing queen keeps the heading she had.
void NPCQueen::faceVelocity() {
  const orb::Vec3 velocity = agent->velocity();
  // Height is left out of the test, so a purely vertical velocity does not turn her, and a
  // near-zero one never reaches lookRotation.
  if (orb::Vec3{velocity.x, 0, velocity.z}.length() > 1e-4f) {
    transform().setRotation(orb::Quat::lookRotation(velocity));
  }
}
