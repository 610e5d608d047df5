#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Holds the rate-us dialog and shows it on request. The first one created becomes the shared
// `rateUsController`; every one survives scene loads.
class RateUsController : public orb::Behaviour {
 public:
  static orb::Ref<RateUsController> rateUsController;
  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // The dialog's object, carrying RateUs.
  orb::Ref<orb::GameObject> rateUsPanel;

  // Switches the dialog on.
  void MostrarRateUs();

 protected:
  void awake() override;
};
