#include "houseads/ZeNuestraController.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

void ZeNuestraController::resetSharedState() {
  inicializado = false;
  esta = nullptr;
}

void ZeNuestraController::awake() {
  red = kRed;
  nombrePublico = "Plovia";
  linkPoliticas = ajuste("ads.policyFolder") + "plovia_gdpr.html";
}

void ZeNuestraController::start() {
  if (!inicializado) {
    orb::dontDestroyOnLoad(&gameObject());
    inicializado = true;
  }
  botonCerrarInterstitial = hijo(marco(kMarcoInter), 1);
  botonCerrarIncentivado = hijo(marco(kMarcoIncentivado), 1);
  contador = hijo(botonCerrarIncentivado.get(), 1);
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
  return true;
}

void ZeNuestraController::cargarIncentivado() {
  if (PubliController* controlador = mediacion()) {
    controlador->IncentivadoCargado(kRed);
  }
}

void ZeNuestraController::mostrarBanner(int indice) {
  const std::string direccion = direccionPara(Formato::Banner, indice);
  if (webViewBanner) {
    webViewBanner->setVisible(false);
  }
  webViewBanner = crearPagina();
  webViewBanner->setMargins({0, static_cast<int>(altoPantalla() * 0.93), 0, 0});
  if (!cargarDireccion(*webViewBanner, direccion)) {
    webViewBanner->destroy();
    webViewBanner.reset();
    if (PubliController* controlador = mediacion()) {
      controlador->cargarSiguienteBanner(indice);
    }
    return;
  }
  webViewBanner->setVisible(true);
}

void ZeNuestraController::ocultarBanner() {
  if (webViewBanner) {
    webViewBanner->setVisible(false);
  }
  activarMarco(kMarcoBanner, false);
}

void ZeNuestraController::mostrarInterstitial(int indice) {
  try {
    if (PubliController* controlador = mediacion()) {
      controlador->InterstitialOpened(kRed);
    }
  } catch (const std::exception& e) {
    orb::Log::warning(std::string("aaa ZeNuestraController: No se pudo avisar del inter: ") +
                      e.what());
  }
  const std::string direccion = direccionPara(Formato::Interstitial, indice);
  clickCerrarInter();
  if (!mostrarPantallaCompleta(webViewInter, direccion, kMarcoInter)) {
    // The opened notice went out: close it, then let the next network try.
    if (PubliController* controlador = mediacion()) {
      controlador->InterstitialCerrado(kRed);
    }
    PubliController::cargarSiguienteInter(indice);
  }
}

void ZeNuestraController::mostrarIncentivado(int indice) {
  const std::string direccion = direccionPara(Formato::Incentivado, indice);
  if (webViewIncentivado) {
    // A second rewarded page takes the place of the first, whose reward was never earned.
    orb::Log::warning(
        "aaa ZeNuestraController: Se reemplaza el incentivado abierto sin recompensa");
    webViewIncentivado->destroy();
    webViewIncentivado.reset();
    incentivadoBloqueadoHasta = 0;
  }
  if (!mostrarPantallaCompleta(webViewIncentivado, direccion, kMarcoIncentivado)) {
    activarMarco(kMarcoIncentivado, false);
    PubliController::cargarSiguienteIncentivado(indice);
    return;
  }
  incentivadoBloqueadoHasta = std::int64_t{PubliController::Time_now()} + kSegundosBloqueo;
  orb::Log::info("aaa: empezando=> " + std::to_string(incentivadoBloqueadoHasta));
  if (contador) {
    contador->setActive(true);
  }
}

void ZeNuestraController::mostrarURL(const std::string& url_externo) {
  clickCerrarInter();
  mostrarPantallaCompleta(webViewInter, url_externo, kMarcoInter);
}

bool ZeNuestraController::mostrarPantallaCompleta(std::shared_ptr<orb::WebViewPage>& pagina,
                                                  const std::string& direccion,
                                                  std::size_t indiceMarco) {
  pagina = crearPagina();
  pagina->setMargins({0, altoPantalla() / 16, 0, 0});
  ajustarBotonCerrar();
  if (!cargarDireccion(*pagina, direccion)) {
    pagina->destroy();
    pagina.reset();
    return false;
  }
  pagina->setVisible(true);
  activarMarco(indiceMarco, true);
  return true;
}

void ZeNuestraController::linkDirectoAURL(const std::string& url_externo) {
  linkDIrectoAURLEstatico(url_externo);
}

void ZeNuestraController::linkDIrectoAURLEstatico(const std::string& url_externo) {
  // The device refuses, and logs, anything but web and store addresses.
  orb::Service<orb::Device>::get().openUrl(url_externo);
}

PubliController* ZeNuestraController::mediacion() const {
  return iac ? iac.get() : PubliController::publiController.get();
}

int ZeNuestraController::altoPantalla() const {
  const orb::Canvas* canvas = gameObject().getComponent<orb::Canvas>();
  return static_cast<int>(canvas != nullptr ? canvas->referenceHeight
                                            : orb::Input::kReferenceScreen.y);
}

orb::GameObject* ZeNuestraController::hijo(orb::GameObject* padre, std::size_t indice) const {
  if (padre == nullptr || indice >= padre->transform().children().size()) {
    return nullptr;
  }
  return &padre->transform().children()[indice]->gameObject();
}

orb::GameObject* ZeNuestraController::marco(std::size_t indice) const {
  return hijo(&gameObject(), indice);
}

void ZeNuestraController::activarMarco(std::size_t indice, bool activo) const {
  if (orb::GameObject* frame = marco(indice)) {
    frame->setActive(activo);
  }
}
