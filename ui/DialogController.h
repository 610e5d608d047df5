#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "ui/Dialog.h"
#include "ui/DialogShow.h"
#include "ui/DialogType.h"

// Makes dialog windows from templates, shows them with their opening animation, and keeps the
// open ones on a stack, most recent on top. The first one created becomes `instance` and
// survives scene loads; any later one destroys itself. The windows themselves belong to the
// scene they were opened in.
class DialogController : public orb::Behaviour {
 public:
  // Makes one window of its kind in the current scene and returns its dialog; the object may be
  // inactive (showing activates it).
  using DialogTemplate = std::function<Dialog*()>;

  static orb::Ref<DialogController> instance;
  // The shared instance as a new process starts with it; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // The dialog in front.
  orb::Ref<Dialog> current;
  // Indexed by the DialogType value; an empty entry is a kind without a template.
  std::vector<DialogTemplate> baseDialogs;
  // Raised after each dialog is shown.
  std::function<void()> onDialogsOpened;
  // Raised when the last dialog on the stack has closed.
  std::function<void()> onDialogsClosed;
  // The open dialogs, most recent last.
  std::vector<orb::Ref<Dialog>> dialogs;

  // Puts `make` at the entry of `type` in `baseDialogs`.
  void SetTemplate(DialogType type, DialogTemplate make);

  // A new window of `type` at this controller's position and rotation; null, logged, when the
  // kind has no template or its template makes nothing.
  Dialog* GetDialog(DialogType type);
  void ShowDialog(DialogType type);
  void ShowDialog(DialogType type, DialogShow option);
  // Shows `dialog` as `option` says; null is ignored.
  void ShowDialog(Dialog* dialog, DialogShow option);
  // The labels are written when the window has them; absent handlers only close the window.
  void ShowYesNoDialog(const std::string& title, const std::string& content,
                       std::function<void()> onYesListener, std::function<void()> onNoListener,
                       DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  void ShowOkDialog(const std::string& title, const std::string& content,
                    std::function<void()> onOkListener,
                    DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  // The offer of a rewarded ad; accepting asks the mediation controller for it.
  void ShowIncenDialog(const std::string& title, const std::string& content,
                       DialogShow option = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);

  void CloseCurrentDialog();
  // Closes the dialog in front only when it is of `type`.
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const;
  bool IsDialogShowing(DialogType type) const;

  // A window has finished closing: when it was in front, the one under it comes back.
  void OnOneDialogClosed(orb::Object* sender, const DialogEventArgs& args);
  // A window is being destroyed: when it is on the stack, the stack keeps only its top entry.
  void OnDialogDestroyed(const Dialog& dialog);

 protected:
  void awake() override;

 private:
  // A new window of `type` that is a `Kind`, with its labels written; null, logged, otherwise.
  template <class Kind>
  Kind* makeWindow(DialogType type, const std::string& title, const std::string& content);
};
