#include "scenes/RateUsObjects.h"

#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "ui/RateUs.h"
#include "ui/RateUsController.h"
#include "ui/toastMessage.h"

namespace {

using orb::GameObject;
using scenekit::child;
using scenekit::text;

LanguageText spanish() {
  return {orb::SystemLanguage::Spanish,
          "¡Valóranos!",
          "¿Te gusta el juego? Dinos cuántas estrellas le das.",
          "Ahora no",
          "Enviar",
          "Gracias. Intentaremos mejorarlo.",
          "Gracias. Seguiremos mejorando.",
          "¡Gracias por tu valoración!",
          "¡Gracias! Nos alegra que te guste.",
          "¡Muchas gracias! Nos encanta que te encante."};
}

void stars(RateUs& rate, GameObject* body) {
  for (int i = 1; i <= 5; ++i) {
    GameObject* star =
        scenekit::button("Star" + std::to_string(i), body,
                         [ref = orb::Ref<RateUs>(&rate), i] { ref->StarPressed(i); });
    rate.stars.emplace_back(star->getComponent<orb::Button>());
  }
  auto& resources = orb::Service<orb::Resources>::get();
  rate.estrellaSin = resources.loadSpriteByName("estrella_sin");
  rate.estrellaCon = resources.loadSpriteByName("estrella_con");
}

void texts(RateUs& rate, GameObject* body) {
  rate.title = text("Title", body);
  rate.description = text("Description", body);
  GameObject* send = scenekit::button("Send", body, scenekit::call(rate, &RateUs::SendRate));
  send->setActive(false);
  rate.btn_send = send;
  rate.btn_send_text = text("SendCaption", send);
  GameObject* cancel = scenekit::button("Cancel", body, scenekit::call(rate, &RateUs::CloseRateUs));
  rate.btn_cancel = text("CancelCaption", cancel);
  rate.languagesTexts = {LanguageText::english(), spanish()};
}

void thanks(RateUs& rate, GameObject* dialog) {
  GameObject* toast = child("Thanks", dialog);
  toast->addComponent<orb::RectTransform>();
  rate.thanks = toast->addComponent<toastMessage>();
  rate.thanks->txt = text("ThanksText", toast);
  rate.thanks->txt->gameObject().setActive(false);
}

GameObject* dialog(GameObject* holder) {
  GameObject* canvas = child("RateUsCanvas", holder);
  canvas->addComponent<orb::Canvas>()->sortingOrder = 10;
  GameObject* dialog = child("RateUs", canvas, orb::Activation::Inactive);
  dialog->addComponent<orb::RectTransform>();
  auto* rate = dialog->addComponent<RateUs>();
  const auto& settings = orb::Service<orb::Settings>::get();
  rate->urlAndroid = settings.getString("store.android", "");
  rate->urlIOs = settings.getString("store.ios", "");
  GameObject* body = child("MainMessageCanvas", dialog);
  body->addComponent<orb::RectTransform>();
  body->addComponent<orb::Image>();
  rate->mainMessageCanvas = body;
  stars(*rate, body);
  texts(*rate, body);
  thanks(*rate, dialog);
  return dialog;
}

}  // namespace

void buildRateUsObjects() {
  if (RateUsController::rateUsController) {
    return;
  }
  GameObject* holder = GameObject::create("RateUsController");
  auto* controller = holder->addComponent<RateUsController>();
  controller->rateUsPanel = dialog(holder);
}
