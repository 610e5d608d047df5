#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace orb {
class GameObject;
}

// The flash of a pickup: a ring of sparkles in the pickup's colour that springs out from where
// it was, spins and fades over `kSeconds`, then destroys its own object. Made by `spawn`; shown
// only, it touches nothing of the game. Main thread only.
class PickupBurst : public orb::Behaviour {
 public:
  static constexpr float kSeconds = 0.6f;

  // A new burst object at `at` (world space) in `colour` (linear).
  static orb::GameObject* spawn(orb::Vec3 at, orb::Color colour);

  // 0 as it starts, 1 when it ends.
  float progress() const { return age_ / kSeconds; }

 protected:
  void update() override;

 private:
  orb::Color colour_ = orb::Color::white();
  float age_ = 0;
};
