#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class PlayerInteraction;

// Sits on the heroine after her `PlayerInteraction` and flashes a `PickupBurst` where she takes
// a pickup: a coin, a suit item, the cat token, or a potion that her size lets her take (one that
// stays in the maze gets none). Runs after her contacts in the same trigger, so it reads what they
// decided instead of deciding again. Main thread only.
class PickupFeedback : public orb::Behaviour {
 public:
  orb::Ref<PlayerInteraction> interaction;

 protected:
  void start() override;
  void onTriggerEnter(orb::GameObject& other) override;

 private:
  bool wasSmall_ = false;
};
