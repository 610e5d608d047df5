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

GameObject* marco(const std::string& nombre, GameObject* padre) {
  GameObject* frame = child(nombre, padre, orb::Activation::Inactive);
  frame->addComponent<orb::RectTransform>();
  child("Paginas", frame)->addComponent<orb::RectTransform>();
  return frame;
}

// The adapter's object: the interstitial frame, the banner frame and the rewarded frame, whose
// close button carries the countdown as its second child.
GameObject* redPropia() {
  GameObject* objeto = GameObject::create("ZeNuestraController");
  objeto->addComponent<orb::Canvas>()->sortingOrder = 20;
  auto* red = objeto->addComponent<ZeNuestraController>();
  GameObject* inter = marco("Interstitial", objeto);
  scenekit::button("CerrarInterstitial", inter,
                   scenekit::call(*red, &ZeNuestraController::clickCerrarInter));
  child("Banner", objeto, orb::Activation::Inactive)->addComponent<orb::RectTransform>();
  GameObject* incentivado = marco("Incentivado", objeto);
  GameObject* cerrar =
      scenekit::button("CerrarIncentivado", incentivado,
                       scenekit::call(*red, &ZeNuestraController::clickCerrarIncentivado));
  child("Icono", cerrar)->addComponent<orb::RectTransform>();
  text("Contador", cerrar, "22")->gameObject().setActive(false);
  return objeto;
}

orb::Button* conLeyenda(const std::string& nombre, GameObject* padre, const std::string& leyenda,
                        std::function<void()> alPulsar) {
  GameObject* boton = scenekit::button(nombre, padre, std::move(alPulsar));
  text(nombre + "Texto", boton, leyenda);
  return boton->getComponent<orb::Button>();
}

void filasDeEnlaces(GameObject* contenedor) {
  for (int i = 0; i < kFilasDeEnlaces; ++i) {
    // The popup gives each row its network's label and link.
    GameObject* fila = child("Enlace" + std::to_string(i), contenedor, orb::Activation::Inactive);
    fila->addComponent<orb::RectTransform>();
    fila->addComponent<orb::Image>();
    fila->addComponent<orb::Button>();
    text("Etiqueta", fila);
  }
}

void popupConsentimiento() {
  GameObject* objeto = GameObject::create("ZeGDPRPopup");
  objeto->addComponent<orb::Canvas>()->sortingOrder = 30;
  auto* popup = objeto->addComponent<ZeGDPRPopup>();
  GameObject* panel = scenekit::panel("PanelGDPR", objeto);
  popup->texto_general =
      text("TextoGeneral", panel,
           "We take your right to privacy seriously and want you to know how we use your data. "
           "You can change your choice at any time from the settings menu.\n We collect data to "
           "improve your experience in the app. The data shared with third parties (such as ad "
           "networks and advertisers) is used to make sure the content you see is relevant to "
           "you. Below you can see how our partners use your information.");
  popup->pregunta = text("Pregunta", panel, "Keep seeing ads that are relevant to you?");
  GameObject* enlaces = child("Enlaces", panel);
  enlaces->addComponent<orb::RectTransform>();
  filasDeEnlaces(enlaces);
  popup->contenedorLinks = enlaces;
  popup->aceptar =
      conLeyenda("Aceptar", panel, "Accept", scenekit::call(*popup, &ZeGDPRPopup::clickAceptar));
  popup->rechazar =
      conLeyenda("Rechazar", panel, "Reject", scenekit::call(*popup, &ZeGDPRPopup::clickRechazar));
  orb::dontDestroyOnLoad(objeto);
}

}  // namespace

void buildHouseAdObjects(PubliController& controlador) {
  controlador.controladoresRedes.emplace_back(redPropia());
  popupConsentimiento();
  controlador.onNetworksInitialized = &ZeGDPRPopup::inicializarPopup;
}
