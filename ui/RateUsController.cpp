/*
 * Publishes the first controller to wake through a static reference, and shows the panel by
 * activating its object.
 */
#include "ui/RateUsController.h"

#include "platform/core/SharedStateReset.h"

orb::Ref<RateUsController> RateUsController::rateUsController;

namespace {

// Registered during static initialization, so the shared reset clears the reference without naming
// this class.
const orb::SharedStateReset kReset{&RateUsController::resetSharedState};

}  // namespace

void RateUsController::resetSharedState() {
  rateUsController = nullptr;
}

void RateUsController::MostrarRateUs() {
  rateUsPanel->setActive(true);
}

void RateUsController::awake() {
  if (!rateUsController) {
    rateUsController = this;
  }
  orb::dontDestroyOnLoad(&gameObject());
}
