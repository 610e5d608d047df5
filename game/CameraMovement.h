#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
}  // namespace orb

// Follows a character from above and behind (towards -z), in a normal framing set by the scene
// or a fixed close one. Moves its object only; never turns it.
class CameraMovement : public orb::Behaviour {
 public:
  static constexpr float kCloseHeight = 0.5f;
  static constexpr float kCloseDistance = 0.5f;

  orb::Ref<orb::GameObject> personaje;
  // Height above and distance behind the character in the normal framing.
  float distanceY = 0;
  float distanceZ = 0;
  // True: normal framing; false: close framing.
  bool normal = true;

  void ZoomIn();
  void ZoomOut();

 protected:
  void update() override;
};
