// Closing the pages: the close buttons, the back key, the pages' own close controls, the rewarded
// page's lock with its countdown, and leaving the scene the pages were opened in.

#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"

namespace {

// What a full page's close control sends through the page-to-app channel.
constexpr const char* kCloseMessage = "close";

}  // namespace

// Brings the back key, the buttons, a page's own "close" message and a scene load together in the
// same two close methods. The rewarded one does nothing while the lock holds, so a page's early
// request is remembered in `closeAskedWhileLocked_` and carried out by `countDownLock`. A scene
// load does not wait: it drops a locked page without its reward.
void ZeNuestraController::update() {
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  if (input != nullptr && input->backPressed()) {
    clickCerrarInter();
    clickCerrarIncentivado();
  }
  if (incentivadoBloqueadoHasta >= 1) {
    countDownLock();
  }
}

void ZeNuestraController::countDownLock() {
  const std::int64_t remaining = incentivadoBloqueadoHasta - PubliController::Time_now();
  orb::Log::info("aaa: descontando=> " + std::to_string(remaining));
  if (contadorIncentivadoTexto) {
    contadorIncentivadoTexto->setText(std::to_string(remaining));
  }
  if (remaining < 0) {
    // Must be 0 before the remembered close below runs, or `clickCerrarIncentivado` would refuse
    // it.
    incentivadoBloqueadoHasta = 0;
    if (contador) {
      contador->setActive(false);
    }
    orb::Log::info("aaa: TIEMPO!!!! ");
    if (closeAskedWhileLocked_) {
      clickCerrarIncentivado();
    }
  }
}

void ZeNuestraController::pageSaid(const orb::WebViewPage& page, const std::string& message) {
  if (message != kCloseMessage) {
    return;
  }
  // Pages are told apart by address, so a message from a page that is no longer held closes
  // nothing.
  if (&page == webViewInter.get()) {
    clickCerrarInter();
  } else if (&page == webViewIncentivado.get()) {
    // Set before the call, because a close that succeeds clears the flag again; under the lock the
    // call returns early and the flag stays.
    closeAskedWhileLocked_ = incentivadoBloqueadoHasta > 0;
    clickCerrarIncentivado();
  }
}

void ZeNuestraController::clickCerrarInter() {
  if (webViewInter) {
    webViewInter->destroy();
    webViewInter.reset();
    if (PubliController* controller = mediation()) {
      controller->InterstitialCerrado(kNetworkId);
    }
  }
  setFrameActive(kInterstitialFrame, false);
}

void ZeNuestraController::clickCerrarIncentivado() {
  if (incentivadoBloqueadoHasta > 0 || !webViewIncentivado) {
    return;
  }
  webViewIncentivado->destroy();
  webViewIncentivado.reset();
  closeAskedWhileLocked_ = false;
  setFrameActive(kRewardedFrame, false);
  if (PubliController* controller = mediation()) {
    controller->RecompensaIncentivado(kNetworkId);
  }
}

// Clears the lock as well, so `update` stops counting for a page that is gone. It does not notify
// the controller, and the caller switches off the frame.
void ZeNuestraController::discardRewardedPage() {
  if (!webViewIncentivado) {
    return;
  }
  webViewIncentivado->destroy();
  webViewIncentivado.reset();
  incentivadoBloqueadoHasta = 0;
  closeAskedWhileLocked_ = false;
}

void ZeNuestraController::sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& /*loaded*/) {
  clickCerrarInter();
  if (webViewBanner) {
    ocultarBanner();
    webViewBanner->destroy();
    webViewBanner.reset();
  }
  if (!webViewIncentivado) {
    return;
  }
  // A lifted lock means the page could already have been closed, so it takes the normal path with
  // its reward.
  if (incentivadoBloqueadoHasta <= 0) {
    clickCerrarIncentivado();
    return;
  }
  orb::Log::info(
      "aaa ZeNuestraController: Se deja el incentivado sin recompensa al cambiar de escena");
  discardRewardedPage();
  setFrameActive(kRewardedFrame, false);
  // `countDownLock` normally hides the countdown, but it no longer runs once the lock has been
  // cleared.
  if (contador) {
    contador->setActive(false);
  }
}

bool ZeNuestraController::isIncentivadoOpen() const {
  return webViewIncentivado != nullptr;
}
