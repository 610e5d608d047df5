#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace orb {
class GameObject;
}  // namespace orb

// Keeps the small overhead camera of the minimap above the followed object at a fixed height,
// whatever that object's own height. Moves its object only; never turns it.
class MiniMap : public orb::Behaviour {
 public:
  static constexpr float kAltura = 20;

  // The followed object (the heroine).
  orb::Ref<orb::GameObject> target;

 protected:
  void update() override;
};
