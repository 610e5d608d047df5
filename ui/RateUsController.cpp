#include "ui/RateUsController.h"

void RateUsController::MostrarRateUs() {
  rateUsPanel->setActive(true);
}

void RateUsController::awake() {
  if (!rateUsController) {
    rateUsController = this;
  }
  orb::dontDestroyOnLoad(&gameObject());
}
