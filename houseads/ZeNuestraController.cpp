/*
 * Serves the house ads as one network of the mediation, showing each format as a web page. A show
 * call picks an address, creates a page, sets its margins, loads it and makes it visible; if the
 * load is refused, the page is destroyed and the mediation is asked for the next network.
 * Full-screen formats share showFullScreen and also switch on a child frame of this object that
 * carries the close button. Policy pages reuse the interstitial's page and frame.
 */
#include "houseads/ZeNuestraController.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/SharedStateReset.h"
#include "platform/device/Device.h"

bool ZeNuestraController::inicializado = false;
orb::Ref<ZeNuestraController> ZeNuestraController::esta;

namespace {

const orb::SharedStateReset kReset{&ZeNuestraController::resetSharedState};

}  // namespace

void ZeNuestraController::resetSharedState() {
  inicializado = false;
  esta = nullptr;
}

void ZeNuestraController::awake() {
  // Set in awake so that the name and policy link are there before the consent popup reads them
  // for its link rows.
  red = kNetworkId;
  nombrePublico = "Plovia";
  linkPoliticas = setting("ads.policyFolder") + "plovia_gdpr.html";
  orb::SceneManager::current().sceneLoaded.subscribe(this, &ZeNuestraController::sceneLoaded);
}

void ZeNuestraController::onDestroy() {
  // Pairs with the subscription in awake; without it the scene event would keep a callback into a
  // destroyed object.
  orb::SceneManager::current().sceneLoaded.unsubscribe(this, &ZeNuestraController::sceneLoaded);
}

void ZeNuestraController::start() {
  // Only the first instance to start is kept across scene loads, as the flag is shared by all
  // instances.
  if (!inicializado) {
    orb::dontDestroyOnLoad(&gameObject());
    inicializado = true;
  }
  // These lookups rest on the order of children in the scene: the close button is the second child
  // of its frame, and the counter the second child of the rewarded close button. Reordering them
  // breaks this silently, because a missing child just gives null.
  botonCerrarInterstitial = child(frame(kInterstitialFrame), 1);
  botonCerrarIncentivado = child(frame(kRewardedFrame), 1);
  contador = child(botonCerrarIncentivado.get(), 1);
  contadorIncentivadoTexto = botonCerrarIncentivado
                                 ? botonCerrarIncentivado->getComponentInChildren<orb::Text>(true)
                                 : nullptr;
  if (contadorIncentivadoTexto) {
    contadorIncentivadoTexto->setText("22");
  }
  ajustarBotonCerrar();
  esta = this;
}

void ZeNuestraController::inicializar(PubliController* publiController) {
  iac = publiController;
  startCoroutine(solicitarCampanyas(), "ZeNuestraController.solicitarCampanyas");
}

bool ZeNuestraController::isIncentivadoListo(int /*indice*/) {
  // The page is created only when it is shown, so there is nothing to wait for; cargarIncentivado
  // likewise reports the ad as loaded at once.
  return true;
}

void ZeNuestraController::cargarIncentivado() {
  if (PubliController* controller = mediation()) {
    controller->IncentivadoCargado(kNetworkId);
  }
}

void ZeNuestraController::mostrarBanner(int indice) {
  const std::string address = pageAddressFor(Format::Banner, indice);
  if (webViewBanner) {
    webViewBanner->setVisible(false);
  }
  webViewBanner = createPage();
  webViewBanner->setMargins(bannerMargins());
  // The refused page is dropped before the mediation is called, so no dead page is held while the
  // next network, chosen from indice, takes over.
  if (!loadAddress(*webViewBanner, address)) {
    webViewBanner->destroy();
    webViewBanner.reset();
    if (PubliController* controller = mediation()) {
      controller->cargarSiguienteBanner(indice);
    }
    return;
  }
  webViewBanner->setVisible(true);
}

void ZeNuestraController::ocultarBanner() {
  if (webViewBanner) {
    webViewBanner->setVisible(false);
  }
  setFrameActive(kBannerFrame, false);
}

void ZeNuestraController::mostrarInterstitial(int indice) {
  // An exception from the opened notice is logged and must not keep the ad from being shown.
  try {
    if (PubliController* controller = mediation()) {
      controller->InterstitialOpened(kNetworkId);
    }
  } catch (const std::exception& e) {
    orb::Log::warning(std::string("aaa ZeNuestraController: No se pudo avisar del inter: ") +
                      e.what());
  }
  const std::string address = pageAddressFor(Format::Interstitial, indice);
  // Interstitials and policy pages share webViewInter, so whatever is open there is closed before
  // the member is overwritten.
  clickCerrarInter();
  if (!showFullScreen(webViewInter, address, kInterstitialFrame)) {
    // The opened notice went out: close it, then let the next network try.
    if (PubliController* controller = mediation()) {
      controller->InterstitialCerrado(kNetworkId);
    }
    PubliController::cargarSiguienteInter(indice);
  }
}

void ZeNuestraController::mostrarIncentivado(int indice) {
  const std::string address = pageAddressFor(Format::Rewarded, indice);
  if (webViewIncentivado) {
    // A second rewarded page takes the place of the first, whose reward was never earned.
    orb::Log::warning(
        "aaa ZeNuestraController: Se reemplaza el incentivado abierto sin recompensa");
    discardRewardedPage();
  }
  if (!showFullScreen(webViewIncentivado, address, kRewardedFrame)) {
    // showFullScreen switches the frame on only on success, so after a failure this makes sure no
    // empty frame stays up from a page that was just replaced.
    setFrameActive(kRewardedFrame, false);
    PubliController::cargarSiguienteIncentivado(indice);
    return;
  }
  // Set only once the page is up, so a failed load starts no lock. Widening to 64 bits first makes
  // the addition itself a 64-bit one.
  incentivadoBloqueadoHasta = std::int64_t{PubliController::Time_now()} + kRewardedLockSeconds;
  orb::Log::info("aaa: empezando=> " + std::to_string(incentivadoBloqueadoHasta));
  if (contador) {
    contador->setActive(true);
  }
}

void ZeNuestraController::mostrarURL(const std::string& url_externo) {
  clickCerrarInter();
  // A refused address just leaves no page open; unlike an ad, it isn't passed on to another
  // network.
  showFullScreen(webViewInter, url_externo, kInterstitialFrame);
}

bool ZeNuestraController::showFullScreen(std::shared_ptr<orb::WebViewPage>& page,
                                         const std::string& address, std::size_t frameIndex) {
  // page refers to the caller's member, so the new page is stored there at once. On failure it is
  // reset to null, which lets other code read a non-null member as an open page.
  page = createPage();
  page->setMargins(fullScreenMargins());
  ajustarBotonCerrar();
  if (!loadAddress(*page, address)) {
    page->destroy();
    page.reset();
    return false;
  }
  page->setVisible(true);
  setFrameActive(frameIndex, true);
  return true;
}

void ZeNuestraController::linkDirectoAURL(const std::string& url_externo) {
  linkDIrectoAURLEstatico(url_externo);
}

void ZeNuestraController::linkDIrectoAURLEstatico(const std::string& url_externo) {
  // The device refuses, and logs, anything but web and store addresses.
  orb::Service<orb::Device>::get().openUrl(url_externo);
}

PubliController* ZeNuestraController::mediation() const {
  // Before inicializar has stored a mediation, or once that one is gone, the shared instance is
  // used; the result can still be null, so callers check it.
  return iac ? iac.get() : PubliController::publiController.get();
}

orb::GameObject* ZeNuestraController::child(orb::GameObject* parent, std::size_t index) const {
  // Accepting a null parent lets lookups be nested, as in child(frame(i), 1), without a check at
  // each level.
  if (parent == nullptr || index >= parent->transform().children().size()) {
    return nullptr;
  }
  return &parent->transform().children()[index]->gameObject();
}

orb::GameObject* ZeNuestraController::frame(std::size_t index) const {
  return child(&gameObject(), index);
}

void ZeNuestraController::setFrameActive(std::size_t index, bool active) const {
  if (orb::GameObject* target = frame(index)) {
    target->setActive(active);
  }
}
