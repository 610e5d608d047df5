#include "game/NPCFollowing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/NPCQueen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"

void NPCFollowing::start() {
  // The motor turns the body along the desired velocity; the agent only plans.
  agent->setUpdateRotation(false);
  path = orb::NavMeshPath{};
}

float NPCFollowing::GetPathLength(const orb::NavMeshPath& path) {
  return NPCQueen::GetPathLength(path);
}

void NPCFollowing::update() {
  applyJoystickSpeeds();
  // Shot keeps the last hit, so the arrival rule below never walks to the empty point of a miss.
  orb::RaycastHit hit;
  if (orb::Physics::raycast(transform().position(), transform().forward(), hit)) {
    Shot = hit;
    TargetDistance = measureToAnchors();
    chooseBand();
  }
  drive();
}

void NPCFollowing::applyJoystickSpeeds() {
  orb::Joystick* stick = orb::Joystick::find("Movement");
  x = stick != nullptr ? std::abs(stick->horizontal()) : 0.0f;
  y = stick != nullptr ? std::abs(stick->vertical()) : 0.0f;
  const float k = std::max(x * kJoystickGain, y * kJoystickGain);
  agent->setSpeed(k + kBaseSpeed);
  agent->setAcceleration(k + kBaseAcceleration);
  agent->setAngularSpeed(k + kBaseAngularSpeed);
}

// The first anchor with a path wins; an anchor that is gone is skipped like an unreachable one.
float NPCFollowing::measureToAnchors() {
  const std::array<orb::GameObject*, 5> anchors{PositionPlayer.get(), PositionPlayer2.get(),
                                                PositionPlayer3.get(), PositionPlayer4.get(),
                                                ThePlayer.get()};
  for (orb::GameObject* anchor : anchors) {
    if (anchor != nullptr && agent->calculatePath(anchor->transform().position(), path)) {
      return GetPathLength(path);
    }
  }
  return 0;
}

void NPCFollowing::chooseBand() {
  const orb::Vec3 here = transform().position();
  if (TargetDistance <= closeDistance) {
    agent->setSpeed(0);
    agent->setDestination(here);
  } else if (TargetDistance < allowedDistance) {
    agent->setEnabled(true);
    agent->setSpeed(kCreepSpeed);
    agent->setDestination(here);
  } else {
    agent->setEnabled(true);
    agent->setDestination(PositionPlayer->transform().position());
  }
}

void NPCFollowing::drive() {
  if (agent->remainingDistance() <= agent->stoppingDistance()) {
    if (TargetDistance <= allowedDistance) {
      character->move(orb::Vec3::zero(), false, false);
      return;
    }
    agent->setEnabled(true);
    agent->setDestination(Shot.point);
  }
  character->move(agent->desiredVelocity(), false, false);
}
