// Closing the full-screen pages, the rewarded lock and its countdown, the back key and the
// close-button layout.

#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace {

// Handles the ways out of a full-screen page and sizes the buttons for them. Each `update` passes
// a back key press to both close methods and then counts the rewarded lock down.
// `clickCerrarIncentivado` refuses while the lock is above 0, so the page can close only after
// `contarBloqueo` has set it to 0.
void colocarBoton(orb::GameObject* boton, int alto) {
  if (boton == nullptr) {
    return;
  }
  if (auto* rect = boton->getComponent<orb::RectTransform>()) {
    // Whole-number division: a height of 1000 gives a side of 62 and an inset of 31.
    const auto lado = static_cast<float>(alto / 16);
    rect->sizeDelta = {lado, lado};
    rect->anchoredPosition = {static_cast<float>(alto / 32), -static_cast<float>(alto / 32)};
  }
}

}  // namespace

void ZeNuestraController::update() {
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  if (input != nullptr && input->backPressed()) {
    clickCerrarInter();
    clickCerrarIncentivado();
  }
  if (incentivadoBloqueadoHasta >= 1) {
    contarBloqueo();
  }
}

void ZeNuestraController::contarBloqueo() {
  const std::int64_t restantes = incentivadoBloqueadoHasta - PubliController::Time_now();
  orb::Log::info("aaa: descontando=> " + std::to_string(restantes));
  if (contadorIncentivadoTexto) {
    contadorIncentivadoTexto->setText(std::to_string(restantes));
  }
  // At exactly 0 the lock still holds and the countdown shows 0; it lifts when the clock has
  // passed the limit.
  if (restantes < 0) {
    incentivadoBloqueadoHasta = 0;
    if (contador) {
      contador->setActive(false);
    }
    orb::Log::info("aaa: TIEMPO!!!! ");
  }
}

void ZeNuestraController::clickCerrarInter() {
  // The controller is told only when a page was really open, and after the reference is dropped;
  // the frame goes off either way.
  if (webViewInter) {
    webViewInter->destroy();
    webViewInter.reset();
    if (PubliController* controlador = mediacion()) {
      controlador->InterstitialCerrado(kRed);
    }
  }
  activarMarco(kMarcoInter, false);
}

void ZeNuestraController::clickCerrarIncentivado() {
  if (incentivadoBloqueadoHasta > 0 || !webViewIncentivado) {
    return;
  }
  webViewIncentivado->destroy();
  webViewIncentivado.reset();
  activarMarco(kMarcoIncentivado, false);
  // The reward hangs on this call, reached once per page because the reference is already reset.
  if (PubliController* controlador = mediacion()) {
    controlador->RecompensaIncentivado(kRed);
  }
}

bool ZeNuestraController::isIncentivadoOpen() const {
  return webViewIncentivado != nullptr;
}

void ZeNuestraController::ajustarBotonCerrar() {
  const int alto = altoPantalla();
  colocarBoton(botonCerrarInterstitial.get(), alto);
  colocarBoton(botonCerrarIncentivado.get(), alto);
  if (contadorIncentivadoTexto) {
    contadorIncentivadoTexto->setFontSize(alto / 60);
  }
}
