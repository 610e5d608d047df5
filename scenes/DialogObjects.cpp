#include "scenes/DialogObjects.h"

#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorCondition.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/LanguageRules.h"
#include "ui/DialogController.h"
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
  object->addComponent<orb::Image>()->setColor(orb::Color::black().withAlpha(0.6f));
  object->addComponent<EventSystemChecker>();
  animator(*object);
  return object;
}

// The window's closing clip and the box holding its title, message and buttons.
GameObject* box(Dialog& made) {
  made.hidingAnimation = DialogClip{kClosing, kClosingSeconds};
  GameObject* body = scenekit::child("Box", &made.gameObject());
  body->addComponent<orb::RectTransform>()->sizeDelta = {900, 520};
  body->addComponent<orb::Image>();
  made.title = &scenekit::text("Title", body)->gameObject();
  made.message = &scenekit::text("Message", body)->gameObject();
  return body;
}

orb::Text* caption(GameObject* button, std::string initial = {}) {
  return scenekit::text("Caption", button, std::move(initial));
}

std::string yesCaption() {
  return LanguageRules::isSpanish() ? "SI" : "YES";
}

Dialog* yesNoWindow() {
  auto* made = window("YesNoDialog")->addComponent<YesNoDialog>();
  GameObject* body = box(*made);
  caption(scenekit::button("Yes", body, scenekit::call(*made, &YesNoDialog::OnYesClick)),
          yesCaption());
  caption(scenekit::button("No", body, scenekit::call(*made, &YesNoDialog::OnNoClick)), "NO");
  return made;
}

Dialog* okWindow() {
  auto* made = window("OkDialog")->addComponent<OkDialog>();
  GameObject* body = box(*made);
  caption(scenekit::button("Ok", body, scenekit::call(*made, &OkDialog::OnOkClick)), "OK");
  return made;
}

Dialog* incenWindow() {
  auto* made = window("IncenDialog")->addComponent<IncenDialog>();
  GameObject* body = box(*made);
  GameObject* yes = scenekit::button("Yes", body, scenekit::call(*made, &IncenDialog::OnYesClick));
  GameObject* no = scenekit::button("No", body, scenekit::call(*made, &IncenDialog::OnNoClick));
  made->buttonYes = yes->getComponent<orb::Button>();
  made->buttonNo = no->getComponent<orb::Button>();
  made->textYes = caption(yes);
  made->textNo = caption(no);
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
