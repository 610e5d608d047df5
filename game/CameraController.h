#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
}  // namespace orb

// Keeps its object at the offset from the heroine that the scene placed it at, after every other
// object has moved in the frame.
class CameraController : public orb::Behaviour {
 public:
  orb::Ref<orb::GameObject> player;
  // Own position minus the player's, taken at start.
  orb::Vec3 offset{};

 protected:
  void start() override;
  void lateUpdate() override;
};
