#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Key.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/DialogObjects.h"
#include "tests/support/TestHost.h"
#include "ui/Dialog.h"
#include "ui/DialogController.h"
#include "ui/DialogShow.h"
#include "ui/DialogType.h"

namespace orb::test {

// A frame time that adds up exactly: 8 frames are the opening or the closing animation.
constexpr double kDialogFrame = 1.0 / 32;
constexpr int kAnimationFrames = 8;

// Records, in order, which of a window's closing events were raised and for which window.
struct ClosingLog {
  std::vector<std::string> heard;
  std::vector<Dialog*> windows;
  void onClosed(Object* /*sender*/, const DialogEventArgs& args) { note("closed", args); }
  void onCompleted(Object* /*sender*/, const DialogEventArgs& args) { note("completed", args); }
  void note(const char* event, const DialogEventArgs& args) {
    heard.emplace_back(event);
    windows.push_back(args.dialog);
  }
  void listenTo(Dialog& dialog) {
    dialog.onDialogClosed.subscribe(this, &ClosingLog::onClosed);
    dialog.onDialogCompleteClosed.subscribe(this, &ClosingLog::onCompleted);
  }
};

// The dialog controller with the game's window templates, and counters of its opened and
// all-closed notices.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    host.setLanguage(SystemLanguage::English);
    buildDialogObjects();
    controller = DialogController::instance.get();
    controller->onDialogsOpened = [this] { ++opened; };
    controller->onDialogsClosed = [this] { ++allClosed; };
  }

  void frames(int n) { host.step(n, kDialogFrame); }
  // Runs the opening animation to its end, and a frame more.
  void settle() { frames(kAnimationFrames + 2); }
  void pressBack() {
    host.input().queueKeyDown(Key::Escape);
    host.input().queueKeyUp(Key::Escape);
    frames(1);
  }

  // A window of `type` made by its template and shown as `option` says.
  template <class Kind = Dialog>
  Kind* open(DialogType type, DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING) {
    auto* window = dynamic_cast<Kind*>(controller->GetDialog(type));
    controller->ShowDialog(window, option);
    return window;
  }

  static Transform* part(Dialog& window, const std::string& name) {
    return window.transform().find("Box")->find(name);
  }
  static Button& button(Dialog& window, const std::string& name) {
    return *part(window, name)->gameObject().getComponent<Button>();
  }
  static std::string caption(Dialog& window, const std::string& name) {
    return part(window, name)->find("Caption")->gameObject().getComponent<Text>()->text();
  }
  static std::string label(const Ref<GameObject>& object) {
    return object->getComponent<Text>()->text();
  }
  std::string state(Dialog& window) const { return window.anim->currentState().name; }

  std::size_t stackSize() const { return controller->dialogs.size(); }

  TestHost host;
  DialogController* controller = nullptr;
  int opened = 0;
  int allClosed = 0;
};

}  // namespace orb::test
