/*
 * Runs one window's life in step with its animator. Show starts only from Idle, Close works once
 * because it clears isShowing, and after the hiding clip's length a timer calls DoClose, which
 * raises both closing events before destroying the object. The controller hears the first of them
 * to bring back the window underneath.
 */
#include "ui/Dialog.h"

#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "shell/SoundManager.h"
#include "ui/DialogController.h"
#include "ui/TimerDialog.h"

void Dialog::Show() {
  gameObject().setActive(true);
  if (anim && anim->currentState().isName(kIdle)) {
    isShowing = true;
    SoundManager::PlayEffect(&SoundManager::acPopup);
    anim->setTrigger(kShowTrigger);
  }
}

void Dialog::Close() {
  if (!isShowing) {
    return;
  }
  // A window closed while still opening jumps to Showed, so the hide trigger starts from there.
  if (anim && !anim->currentState().isName(kShowed)) {
    anim->play(kShowed);
  }
  isShowing = false;
  if (!hidingAnimation) {
    DoClose();
    return;
  }
  if (anim) {
    anim->setTrigger(kHideTrigger);
  }
  TimerDialog::Schedule(*this, hidingAnimation->length,
                        [window = orb::Ref<Dialog>(this)] { window->DoClose(); });
}

// Subscribed at start, so a derived window hears its own complete close once; the base only lets
// go again.
void Dialog::OnDialogCompleteClosed(orb::Object* /*sender*/, const DialogEventArgs& /*args*/) {
  onDialogCompleteClosed.unsubscribe(this, &Dialog::OnDialogCompleteClosed);
}

void Dialog::Hide() {
  gameObject().setActive(false);
  isShowing = false;
}

void Dialog::awake() {
  if (!anim) {
    anim = getComponent<orb::Animator>();
  }
}

void Dialog::start() {
  onDialogCompleteClosed.subscribe(this, &Dialog::OnDialogCompleteClosed);
}

void Dialog::update() {
  const orb::Input* input = orb::Service<orb::Input>::tryGet();
  if (input == nullptr) {
    return;
  }
  if (input->backPressed()) {
    Close();
  } else if (isShowing && input->getKeyDown(orb::Key::Return)) {
    confirm();
  }
}

// A scene load destroys windows without DoClose, so the closed event is raised here too. After a
// normal close the controller has moved on and ignores this second one.
void Dialog::onDestroy() {
  DialogController* controller = DialogController::instance.get();
  if (controller == nullptr) {
    return;
  }
  controller->OnDialogDestroyed(*this);
  onDialogClosed.raise(this, {this});
}

void Dialog::DoClose() {
  onDialogClosed.raise(this, {this});
  onDialogCompleteClosed.raise(this, {this});
  orb::destroy(&gameObject());
}
