#include "houseads/ZeGDPRPopup.h"

#include <algorithm>
#include <cctype>

#include "ads/PubliController.h"
#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr const char* kTextoGeneral =
    "Nos tomamos muy en serio tu derecho a la privacidad y queremos informarte de la manera en "
    "que utilizamos tus datos. Puedes modificar tus preferencias desde el menú de ajustes en el "
    "momento que quieras. \n Recopilamos tus datos para mejorar la experiencia de uso dentro de "
    "la aplicación.Los datos que se comparten con terceros(como los controladores de anuncios y "
    "anunciantes) se utilizan para asegurarnos que recibes un contenido de calidad y relevante "
    "para ti. A continuación puedes ver como nuestros socios utilizan tu información.";
constexpr const char* kPregunta = "¿Continuar viendo anuncios relevantes para ti?";

std::string enMayusculas(std::string texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return texto;
}

void ponerTexto(orb::Text* texto, const char* contenido) {
  if (texto != nullptr) {
    texto->setText(contenido);
  }
}

orb::Text* leyenda(orb::Button* boton) {
  return boton == nullptr ? nullptr : boton->gameObject().getComponentInChildren<orb::Text>(true);
}

}  // namespace

void ZeGDPRPopup::resetSharedState() {
  esta = nullptr;
}

void ZeGDPRPopup::start() {
  esta = this;
}

void ZeGDPRPopup::inicializarPopup() {
  ZeGDPRPopup* popup = esta.get();
  if (popup == nullptr) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay popup de consentimiento que preparar");
    return;
  }
  popup->prepararEnlaces();
  if (orb::Service<orb::Prefs>::get().getInt(kClave, 0) != 0) {
    return;
  }
  if (isEurope()) {
    popup->mostrarPopupGDPR();
  }
  if (enMayusculas(ZeAnaliticaController::Get2LetterISOCodeFromSystemLanguage()) == "ES") {
    popup->ponerTextosEnEspanyol();
  }
}

bool ZeGDPRPopup::isEurope() {
  // A plain substring search: an empty code is found in any text.
  return paisesUE.find(enMayusculas(ZeAnaliticaController::pais)) != std::string::npos;
}

void ZeGDPRPopup::prepararEnlaces() {
  const PubliController* mediacion = PubliController::publiController.get();
  if (mediacion == nullptr || !contenedorLinks) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay mediación o contenedor para los enlaces");
    return;
  }
  const std::vector<orb::Transform*>& filas = contenedorLinks->transform().children();
  const std::vector<orb::Ref<orb::GameObject>>& redes = mediacion->controladoresRedes;
  for (std::size_t i = 0; i < redes.size(); ++i) {
    ZeControladorRedParent* cr =
        redes[i] ? redes[i]->getComponent<ZeControladorRedParent>() : nullptr;
    if (cr == nullptr) {
      orb::Log::warning("aaa ZeGDPRPopup: La red " + std::to_string(i) + " no tiene controlador");
      continue;
    }
    if (i >= filas.size()) {
      orb::Log::warning("aaa ZeGDPRPopup: No hay fila para el enlace de " + cr->nombrePublico);
      return;
    }
    orb::GameObject& fila = filas[i]->gameObject();
    fila.setActive(true);
    if (!fila.transform().children().empty()) {
      if (auto* etiqueta =
              fila.transform().children().front()->gameObject().getComponent<orb::Text>()) {
        etiqueta->setText(cr->nombrePublico + " Ads Policy");
      }
    }
    if (auto* boton = fila.getComponent<orb::Button>()) {
      boton->addListener(
          [popup = orb::Ref<ZeGDPRPopup>(this), red = orb::Ref<ZeControladorRedParent>(cr)] {
            popup->clickPoliticas(red.get());
          });
    }
  }
}

void ZeGDPRPopup::ponerTextosEnEspanyol() {
  ponerTexto(texto_general.get(), kTextoGeneral);
  ponerTexto(pregunta.get(), kPregunta);
  ponerTexto(leyenda(aceptar.get()), "Aceptar");
  ponerTexto(leyenda(rechazar.get()), "Rechazar");
}

void ZeGDPRPopup::mostrarPopupGDPR() {
  if (orb::GameObject* p = panel()) {
    p->setActive(true);
  }
}

void ZeGDPRPopup::clickAceptar() {
  responder(kAceptado);
}

void ZeGDPRPopup::clickRechazar() {
  responder(kRechazado);
}

void ZeGDPRPopup::responder(int respuesta) {
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setInt(kClave, respuesta);
  prefs.save();
  if (orb::GameObject* p = panel()) {
    p->setActive(false);
  }
}

void ZeGDPRPopup::clickPoliticas(ZeControladorRedParent* cr) {
  if (cr == nullptr) {
    return;
  }
  ZeNuestraController* casa = ZeNuestraController::esta.get();
  if (casa == nullptr) {
    orb::Log::warning("aaa ZeGDPRPopup: No hay red propia para mostrar " + cr->linkPoliticas);
    return;
  }
  casa->mostrarURL(cr->linkPoliticas);
}

orb::GameObject* ZeGDPRPopup::panel() const {
  const std::vector<orb::Transform*>& hijos = transform().children();
  return hijos.empty() ? nullptr : &hijos.front()->gameObject();
}
