#include "scenes/DialogObjects.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorCondition.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/LanguageRules.h"
#include "ui/DialogController.h"
#include "ui/DialogMotion.h"
#include "ui/EventSystemChecker.h"
#include "ui/IncenDialog.h"
#include "ui/OkDialog.h"
#include "ui/YesNoDialog.h"

namespace {

using orb::AnimatorCondition;
using orb::GameObject;

constexpr const char* kOpening = "Show";
constexpr const char* kClosing = "Hide";
constexpr double kOpeningSeconds = 0.25;
constexpr double kClosingSeconds = 0.25;
// Above every other canvas, the rating dialog's included.
constexpr int kSortingOrder = 20;
constexpr float kBoxHeight = 520;
// The two answers' distance from the box's middle; "yes" on the right, in the main colour.
constexpr float kChoiceX = 130;
constexpr orb::Color kMain = scenekit::kBerry;
constexpr orb::Color kOther = scenekit::kForest;

// Rests in "Idle", opens on "show" into "Showed", and closes on "hide".
void animator(GameObject& window) {
  auto* anim = window.addComponent<orb::Animator>();
  anim->addState(Dialog::kIdle, 1, true);
  anim->addState(kOpening, kOpeningSeconds, false);
  anim->addState(Dialog::kShowed, 1, true);
  anim->addState(kClosing, kClosingSeconds, false);
  anim->addTransition(Dialog::kIdle, kOpening, AnimatorCondition::trigger(Dialog::kShowTrigger));
  anim->addTransition(kOpening, Dialog::kShowed, AnimatorCondition::onEnd());
  anim->addTransition(Dialog::kShowed, kClosing, AnimatorCondition::trigger(Dialog::kHideTrigger));
}

// The window's object, inactive until shown: its own canvas over the scene, a dimmed backdrop,
// the animator, and an event system for the scene when it has none.
GameObject* window(const std::string& name) {
  GameObject* object = GameObject::create(name, orb::Activation::Inactive);
  object->addComponent<orb::Canvas>()->sortingOrder = kSortingOrder;
  object->addComponent<orb::RectTransform>();
  object->addComponent<orb::Image>()->setColor(scenekit::kShade);
  object->addComponent<EventSystemChecker>();
  animator(*object);
  return object;
}

// The window's closing clip and the framed box holding its title, message and buttons.
GameObject* box(Dialog& made) {
  made.hidingAnimation = DialogClip{kClosing, kClosingSeconds};
  GameObject* body = scenekit::child("Box", &made.gameObject());
  auto* motion = made.gameObject().addComponent<DialogMotion>();
  motion->animator = made.gameObject().getComponent<orb::Animator>();
  motion->fade = made.gameObject().addComponent<orb::CanvasGroup>();
  motion->box = body->addComponent<orb::RectTransform>();
  motion->openingState = kOpening;
  motion->closingState = kClosing;
  scenekit::card(body, kBoxHeight);
  scenekit::look(body, "dialog_frame");
  orb::Text* title = scenekit::text("Title", body);
  scenekit::band(&title->gameObject(), 30, 100, 30);
  made.title = &scenekit::style(title, scenekit::kHeadingFont, scenekit::kBerry)->gameObject();
  orb::Text* message = scenekit::text("Message", body);
  scenekit::band(&message->gameObject(), 140, 200, 40);
  made.message = &scenekit::style(message, scenekit::kBodyFont, scenekit::kInk)->gameObject();
  return body;
}

// A white button along the bottom of the box, `x` from its middle, ringed and captioned in
// `ink`: white, as the rewarded-ad window greys its accept button out by fading it.
GameObject* choice(GameObject* body, const std::string& name, float x, orb::Color ink,
                   std::function<void()> onClick) {
  GameObject* object = scenekit::button(name, body, std::move(onClick));
  scenekit::pin(object, {0.5f, 0}, {x, 40}, {220, 110});
  scenekit::face(object, orb::Color::white());
  scenekit::ring(object, ink);
  return object;
}

orb::Text* caption(GameObject* button, orb::Color ink, std::string initial = {}) {
  orb::Text* label = scenekit::text("Caption", button, std::move(initial));
  return scenekit::style(label, scenekit::kButtonFont, ink);
}

std::string yesCaption() {
  return LanguageRules::isSpanish() ? "SI" : "YES";
}

Dialog* yesNoWindow() {
  auto* made = window("YesNoDialog")->addComponent<YesNoDialog>();
  GameObject* body = box(*made);
  caption(choice(body, "Yes", kChoiceX, kMain, scenekit::call(*made, &YesNoDialog::OnYesClick)),
          kMain, yesCaption());
  caption(choice(body, "No", -kChoiceX, kOther, scenekit::call(*made, &YesNoDialog::OnNoClick)),
          kOther, "NO");
  return made;
}

Dialog* okWindow() {
  auto* made = window("OkDialog")->addComponent<OkDialog>();
  GameObject* body = box(*made);
  caption(choice(body, "Ok", 0, kMain, scenekit::call(*made, &OkDialog::OnOkClick)), kMain, "OK");
  return made;
}

Dialog* incenWindow() {
  auto* made = window("IncenDialog")->addComponent<IncenDialog>();
  GameObject* body = box(*made);
  GameObject* yes =
      choice(body, "Yes", kChoiceX, kMain, scenekit::call(*made, &IncenDialog::OnYesClick));
  GameObject* no =
      choice(body, "No", -kChoiceX, kOther, scenekit::call(*made, &IncenDialog::OnNoClick));
  made->buttonYes = yes->getComponent<orb::Button>();
  made->buttonNo = no->getComponent<orb::Button>();
  made->textYes = caption(yes, kMain);
  made->textNo = caption(no, kOther);
  return made;
}

}  // namespace

void buildDialogObjects() {
  if (DialogController::instance) {
    return;
  }
  auto* controller = GameObject::create("DialogController")->addComponent<DialogController>();
  controller->SetTemplate(DialogType::YesNo, yesNoWindow);
  controller->SetTemplate(DialogType::Ok, okWindow);
  controller->SetTemplate(DialogType::Incen, incenWindow);
}
