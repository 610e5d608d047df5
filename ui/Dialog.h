#pragma once

#include <optional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/DialogType.h"

class Dialog;

// What a window's closing events carry: the window itself.
struct DialogEventArgs {
  Dialog* dialog = nullptr;
};

// The closing animation of a window: the animator state that plays it and its length, which is
// how long the window waits before it is destroyed.
struct DialogClip {
  std::string name;
  double length = 0;
};

// A modal dialog window, made from a template by the dialog controller. Its animator must offer
// the states "Idle" (resting before the window opens) and "Showed" (fully open) and the triggers
// "show" and "hide". The device back key closes it.
class Dialog : public orb::Behaviour {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kShowed = "Showed";
  static constexpr const char* kShowTrigger = "show";
  static constexpr const char* kHideTrigger = "hide";

  // Taken from this object at creation when not set.
  orb::Ref<orb::Animator> anim;
  // None closes the window at once.
  std::optional<DialogClip> hidingAnimation;
  orb::Ref<orb::GameObject> title;
  orb::Ref<orb::GameObject> message;
  // Raised when the window has finished closing, and again when its object is destroyed while a
  // dialog controller exists.
  orb::Event<DialogEventArgs> onDialogClosed{"onDialogClosed"};
  // Raised after `onDialogClosed`, just before the window is destroyed.
  orb::Event<DialogEventArgs> onDialogCompleteClosed{"onDialogCompleteClosed"};
  DialogType dialogType = DialogType::YesNo;
  // The opening animation has started and closing has not.
  bool isShowing = false;

  // Activates the window and, when its animator rests in "Idle", starts the opening animation. A
  // window without an animator, or whose animator is elsewhere, never becomes showing.
  virtual void Show();
  // Starts closing a showing window (once); it is destroyed when the closing animation ends.
  virtual void Close();
  virtual void OnDialogCompleteClosed(orb::Object* sender, const DialogEventArgs& args);
  // Deactivates the window; it stays on the controller's stack.
  void Hide();
  // The Enter key (or a gamepad's confirm button) on a showing window: presses its main button.
  // A window with none closes.
  virtual void confirm() { Close(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void DoClose();
};
