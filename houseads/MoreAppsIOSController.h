#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Keeps the more-apps buttons of the loaded scenes, so that a platform that shows them can switch
// them all on at once. In this build nothing does: they keep the visibility their scene gives.
class MoreAppsIOSController : public orb::Behaviour {
 public:
  // The registered buttons, in registration order.
  static std::vector<orb::Ref<orb::GameObject>> listaBotonesMoreapps;
  // The shared list as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // Switches on every registered button, in list order.
  static void activarBotones();

 protected:
  void start() override;
  void onDestroy() override;
};
