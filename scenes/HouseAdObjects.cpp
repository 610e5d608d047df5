#include "scenes/HouseAdObjects.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/PubliController.h"
#include "houseads/ZeGDPRPopup.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace {

using orb::GameObject;
using scenekit::child;
using scenekit::text;

// Room for every network of the mediation; rows beyond them stay hidden.
constexpr int kFilasDeEnlaces = 4;
// The consent popup's card, from its top down: the text, the question, the link rows and the two
// answers; it fits a portrait phone.
constexpr float kAltoTarjeta = 1020;
constexpr float kMargenTarjeta = 36;
constexpr float kAltoFila = 44;
constexpr float kHuecoFila = 8;
constexpr int kLetraTexto = 26;
// A policy page opened from the consent popup shows over it, with its close button.
constexpr int kOrdenPopup = 30;
constexpr int kOrdenPaginas = 40;

// A frame over the whole screen; the adapter places its close button in its top left corner.
GameObject* marco(const std::string& nombre, GameObject* padre) {
  GameObject* frame = child(nombre, padre, orb::Activation::Inactive);
  scenekit::fill(frame);
  scenekit::fill(child("Paginas", frame));
  return frame;
}

// Centred on its anchored position, which the adapter puts half a side in from the corner, so the
// button fills the strip that the full-screen pages leave above them.
GameObject* botonCerrar(const std::string& nombre, GameObject* marco,
                        std::function<void()> alPulsar) {
  GameObject* boton = scenekit::button(nombre, marco, std::move(alPulsar));
  scenekit::pin(boton, {0, 1}, {}, {100, 100}).pivot = {0.5f, 0.5f};
  scenekit::face(boton, scenekit::kBerry);
  return boton;
}

// The adapter's object: the interstitial frame, the banner frame and the rewarded frame, whose
// close button carries the countdown as its second child.
GameObject* redPropia() {
  GameObject* objeto = GameObject::create("ZeNuestraController");
  objeto->addComponent<orb::Canvas>()->sortingOrder = kOrdenPaginas;
  auto* red = objeto->addComponent<ZeNuestraController>();
  GameObject* inter = marco("Interstitial", objeto);
  GameObject* cerrarInter = botonCerrar(
      "CerrarInterstitial", inter, scenekit::call(*red, &ZeNuestraController::clickCerrarInter));
  scenekit::style(text("Cruz", cerrarInter, "✕"), scenekit::kHeadingFont, scenekit::kCream);
  child("Banner", objeto, orb::Activation::Inactive)->addComponent<orb::RectTransform>();
  GameObject* incentivado = marco("Incentivado", objeto);
  GameObject* cerrar =
      botonCerrar("CerrarIncentivado", incentivado,
                  scenekit::call(*red, &ZeNuestraController::clickCerrarIncentivado));
  scenekit::fill(child("Icono", cerrar));
  orb::Text* contador =
      scenekit::style(text("Contador", cerrar, "22"), scenekit::kBodyFont, scenekit::kCream);
  contador->gameObject().setActive(false);
  return objeto;
}

// An answer along the bottom of the card, `x` from its middle.
orb::Button* conLeyenda(const std::string& nombre, GameObject* padre, const std::string& leyenda,
                        float x, orb::Color color, std::function<void()> alPulsar) {
  GameObject* boton = scenekit::button(nombre, padre, std::move(alPulsar));
  scenekit::pin(boton, {0.5f, 0.5f}, {x, -kAltoTarjeta / 2 + 80}, {220, 100});
  scenekit::face(boton, color);
  scenekit::style(text(nombre + "Texto", boton, leyenda), scenekit::kButtonFont, scenekit::kCream);
  return boton->getComponent<orb::Button>();
}

void filasDeEnlaces(GameObject* contenedor) {
  for (int i = 0; i < kFilasDeEnlaces; ++i) {
    // The popup gives each row its network's label and link.
    GameObject* fila = child("Enlace" + std::to_string(i), contenedor, orb::Activation::Inactive);
    fila->addComponent<orb::RectTransform>();
    scenekit::band(fila, static_cast<float>(i) * (kAltoFila + kHuecoFila), kAltoFila);
    fila->addComponent<orb::Button>();
    scenekit::face(fila, scenekit::kParchment);
    scenekit::style(text("Etiqueta", fila), kLetraTexto, scenekit::kForest);
  }
}

// The card's texts: the explanation filling its upper half, the question under it.
void textos(ZeGDPRPopup& popup, GameObject* panel) {
  popup.texto_general =
      text("TextoGeneral", panel,
           "We take your right to privacy seriously and want you to know how we use your data. "
           "You can change your choice at any time from the settings menu.\n We collect data to "
           "improve your experience in the app. The data shared with third parties (such as ad "
           "networks and advertisers) is used to make sure the content you see is relevant to "
           "you. Below you can see how our partners use your information.");
  scenekit::card(&popup.texto_general->gameObject(), 460, kAltoTarjeta / 2 - 350, kMargenTarjeta);
  scenekit::style(popup.texto_general.get(), kLetraTexto, scenekit::kInk,
                  orb::TextAlignment::MiddleLeft);
  popup.pregunta = text("Pregunta", panel, "Keep seeing ads that are relevant to you?");
  scenekit::card(&popup.pregunta->gameObject(), 80, -115, kMargenTarjeta);
  scenekit::style(popup.pregunta.get(), scenekit::kSmallFont + 4, scenekit::kBerry);
}

// A shade over the screen with the framed card in its middle, headed.
void tarjeta(GameObject* panel) {
  scenekit::fill(panel);
  panel->getComponent<orb::Image>()->setColor(scenekit::kShade);
  GameObject* fondo = scenekit::plate("Tarjeta", panel, scenekit::kCream);
  scenekit::look(fondo, "dialog_frame", scenekit::kCream);
  scenekit::card(fondo, kAltoTarjeta);
  orb::Text* titulo = text("Titulo", fondo, scenekit::words("Your privacy", "Tu privacidad"));
  scenekit::band(&titulo->gameObject(), 30, 80, kMargenTarjeta);
  scenekit::style(titulo, scenekit::kHeadingFont - 8, scenekit::kBerry);
}

void popupConsentimiento() {
  GameObject* objeto = GameObject::create("ZeGDPRPopup");
  objeto->addComponent<orb::Canvas>()->sortingOrder = kOrdenPopup;
  auto* popup = objeto->addComponent<ZeGDPRPopup>();
  GameObject* panel = scenekit::panel("PanelGDPR", objeto);
  tarjeta(panel);
  textos(*popup, panel);
  GameObject* enlaces = child("Enlaces", panel);
  enlaces->addComponent<orb::RectTransform>();
  const float alto = kFilasDeEnlaces * (kAltoFila + kHuecoFila) - kHuecoFila;
  scenekit::card(enlaces, alto, -170 - alto / 2, 60);
  filasDeEnlaces(enlaces);
  popup->contenedorLinks = enlaces;
  popup->aceptar = conLeyenda("Aceptar", panel, "Accept", 130, scenekit::kLeaf,
                              scenekit::call(*popup, &ZeGDPRPopup::clickAceptar));
  popup->rechazar = conLeyenda("Rechazar", panel, "Reject", -130, scenekit::kBerry,
                               scenekit::call(*popup, &ZeGDPRPopup::clickRechazar));
  orb::dontDestroyOnLoad(objeto);
}

}  // namespace

void buildHouseAdObjects(PubliController& controlador) {
  controlador.controladoresRedes.emplace_back(redPropia());
  popupConsentimiento();
  controlador.onNetworksInitialized = &ZeGDPRPopup::inicializarPopup;
}
