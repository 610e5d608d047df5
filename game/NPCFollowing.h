#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/RaycastHit.h"

namespace orb {
class GameObject;
class NavMeshAgent;
class ThirdPersonCharacter;
}  // namespace orb

// The cat that keeps the heroine company: each frame it measures the walking distance to the
// first reachable anchor around her, stands when near, creeps when a little further, and runs
// to her otherwise, faster the more the joystick is deflected so that it keeps up. The agent
// plans; the character motor walks and turns the body along the agent's desired velocity.
class NPCFollowing : public orb::Behaviour {
 public:
  // 16/3 in single precision.
  static constexpr float kJoystickGain = 5.3333335f;
  static constexpr float kBaseSpeed = 13;
  static constexpr float kBaseAcceleration = 12;
  static constexpr float kBaseAngularSpeed = 10;
  static constexpr float kCreepSpeed = 1;

  // The heroine; the last anchor tried.
  orb::Ref<orb::GameObject> ThePlayer;
  // The first anchor, and the destination of every run.
  orb::Ref<orb::GameObject> PositionPlayer;
  orb::Ref<orb::GameObject> PositionPlayer2;
  orb::Ref<orb::GameObject> PositionPlayer3;
  orb::Ref<orb::GameObject> PositionPlayer4;
  // Walking distance found in the last frame whose ray hit; 0 when no anchor was reachable.
  float TargetDistance = 0;
  // At or below: the cat stops.
  float closeDistance = 0.5f;
  // Below (and above closeDistance): the cat creeps; at or above: it runs.
  float allowedDistance = 1;
  // The last forward ray cast.
  orb::RaycastHit Shot;
  // Absolute joystick deflections of this frame.
  float x = 0;
  float y = 0;
  orb::Ref<orb::NavMeshAgent> agent;
  orb::Ref<orb::ThirdPersonCharacter> character;
  // Reused by every path query.
  orb::NavMeshPath path;

  // The walking length of `path`: 0 when invalid or shorter than two corners.
  static float GetPathLength(const orb::NavMeshPath& path);

 protected:
  void start() override;
  void update() override;

 private:
  void applyJoystickSpeeds();
  float measureToAnchors();
  void chooseBand();
  void drive();
};
