/*
 * Builds the rating dialog as a tree of widgets and wires it to the components that run it. A
 * holder carries RateUsController, and an inner canvas under it holds the dialog, whose RateUs
 * component receives references to the stars, texts, buttons and thanks toast as they are made.
 * Presses go the other way: a star calls StarPressed with its number, and the two buttons call
 * SendRate and CloseRateUs. The dialog is left inactive, and the controller is given a reference
 * to it.
 */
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

// The values are positional: they must stay in the order LanguageText takes them, since two
// swapped strings would still compile and show under the wrong heading or button.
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

constexpr float kBodyHeight = 600;
// Five stars and four gaps take 5 * 90 + 4 * 16 = 514 units, which fits the card of about 561 on a
// portrait screen; larger stars or gaps would soon spill over its sides.
constexpr float kStarSide = 90;
constexpr float kStarGap = 16;
constexpr int kStars = 5;
// The rating dialog sits over the game's windows and under the other dialogs.
constexpr int kSortingOrder = 10;

// The stars are appended in order, so Star1 is rate.stars[0] while its press reports 1.
void stars(RateUs& rate, GameObject* body) {
  const float step = kStarSide + kStarGap;
  for (int i = 1; i <= kStars; ++i) {
    GameObject* star =
        scenekit::button("Star" + std::to_string(i), body,
                         [ref = orb::Ref<RateUs>(&rate), i] { ref->StarPressed(i); });
    // Centres the row on the body: with a step of 106, star 1 sits at (1 - 3) * 106 = -212, star 3
    // at 0 and star 5 at 212.
    const float x = (static_cast<float>(i) - (kStars + 1) / 2.0f) * step;
    scenekit::pin(star, {0.5f, 0.5f}, {x, -30}, {kStarSide, kStarSide});
    star->getComponent<orb::Image>()->preserveAspect = true;
    rate.stars.emplace_back(star->getComponent<orb::Button>());
  }
  // The star images have no sprite yet; RateUs is handed both pictures.
  auto& resources = orb::Service<orb::Resources>::get();
  rate.estrellaSin = resources.loadSpriteByName("estrella_sin");
  rate.estrellaCon = resources.loadSpriteByName("estrella_con");
}

orb::Text* caption(const std::string& name, GameObject* button) {
  return scenekit::style(text(name, button), scenekit::kButtonFont, scenekit::kCream);
}

// Measured from the top of the 600-unit body, the title takes 30 to 130, the description 130 to
// 250, the stars 285 to 375 and the buttons 450 to 560. Changing one height means checking the
// neighbours.
void texts(RateUs& rate, GameObject* body) {
  rate.title = text("Title", body);
  scenekit::band(&rate.title->gameObject(), 30, 100, 30);
  scenekit::style(rate.title.get(), scenekit::kHeadingFont, scenekit::kBerry);
  rate.description = text("Description", body);
  scenekit::band(&rate.description->gameObject(), 130, 120, 40);
  scenekit::style(rate.description.get(), scenekit::kBodyFont, scenekit::kInk);
  GameObject* send = scenekit::button("Send", body, scenekit::call(rate, &RateUs::SendRate));
  // Send spans 20 to 240 right of the centre and Cancel the same to the left, which leaves 40
  // units between them.
  scenekit::pin(send, {0.5f, 0}, {130, 40}, {220, 110});
  scenekit::face(send, scenekit::kBerry);
  send->setActive(false);
  rate.btn_send = send;
  rate.btn_send_text = caption("SendCaption", send);
  GameObject* cancel = scenekit::button("Cancel", body, scenekit::call(rate, &RateUs::CloseRateUs));
  scenekit::pin(cancel, {0.5f, 0}, {-130, 40}, {220, 110});
  scenekit::face(cancel, scenekit::kForest);
  rate.btn_cancel = caption("CancelCaption", cancel);
  rate.languagesTexts = {LanguageText::english(), spanish()};
}

// The thanks fade in, in black, over the middle of the screen where the body was.
void thanks(RateUs& rate, GameObject* dialog) {
  // A child of the dialog rather than of the body, so that hiding the body does not hide the
  // thanks.
  GameObject* toast = child("Thanks", dialog);
  toast->addComponent<orb::RectTransform>();
  scenekit::card(toast, 200);
  rate.thanks = toast->addComponent<toastMessage>();
  rate.thanks->txt = text("ThanksText", toast);
  rate.thanks->txt->setFontSize(scenekit::kHeadingFont - 8);
  // Switched off rather than hidden: the toast switches the text itself on and off.
  rate.thanks->txt->setEnabled(false);
}

GameObject* dialog(GameObject* holder) {
  GameObject* canvas = child("RateUsCanvas", holder);
  canvas->addComponent<orb::Canvas>()->sortingOrder = kSortingOrder;
  scenekit::fill(canvas);
  GameObject* dialog = child("RateUs", canvas, orb::Activation::Inactive);
  scenekit::fill(dialog);
  auto* rate = dialog->addComponent<RateUs>();
  const auto& settings = orb::Service<orb::Settings>::get();
  rate->urlAndroid = settings.getString("store.android", "");
  rate->urlIOs = settings.getString("store.ios", "");
  GameObject* body = child("MainMessageCanvas", dialog);
  // card() needs a RectTransform, and child() adds none; the Image comes from look() below.
  body->addComponent<orb::RectTransform>();
  scenekit::card(body, kBodyHeight);
  scenekit::look(body, "dialog_frame");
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
  // The root of the dialog's widgets, so that they are drawn; they sit on its inner canvas.
  holder->addComponent<orb::Canvas>()->sortingOrder = kSortingOrder;
  auto* controller = holder->addComponent<RateUsController>();
  // The controller gets the dialog itself, not the canvas around it, so switching the panel leaves
  // the canvas alone.
  controller->rateUsPanel = dialog(holder);
}
