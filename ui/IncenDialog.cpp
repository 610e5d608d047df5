/*
 * Ties the reward offer's buttons to two shared ad controllers, either of which may be absent. The
 * relay's loaded count decides at start whether accepting is possible, while the mediation
 * controller is looked up only when the player accepts.
 */
#include "ui/IncenDialog.h"

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

void IncenDialog::OnYesClick() {
  if (PubliController* mediation = PubliController::publiController.get()) {
    mediation->mostrarIncentivado(kPlacement);
  } else {
    orb::Log::warning("IncenDialog: no PubliController to show the rewarded ad");
  }
  // Closes even when no controller took the request, so the player is not left with an open
  // window.
  Close();
}

void IncenDialog::OnNoClick() {
  Close();
}

void IncenDialog::start() {
  Dialog::start();
  const ControladorIncentivado* relay = ControladorIncentivado::_Instance.get();
  // A missing relay counts the same as no ad loaded.
  if (relay == nullptr || relay->incentivados_cargados <= 0) {
    disableYes();
  }
  writeLabels();
}

void IncenDialog::disableYes() {
  if (!buttonYes) {
    return;
  }
  buttonYes->setInteractable(false);
  if (auto* picture = buttonYes->getComponent<orb::Image>()) {
    picture->setColor({1, 1, 1, 0.5f});
  }
}

void IncenDialog::writeLabels() {
  if (textYes) {
    textYes->setText(LanguageRules::isSpanish() ? "SI" : "YES");
  }
  if (textNo) {
    textNo->setText("NO");
  }
}
