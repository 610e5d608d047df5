/*
 * Makes windows from a table of templates and keeps the open ones on a stack, with `current` the
 * window in front. The Show methods all end in ShowDialog(Dialog*, DialogShow), which deals with
 * the current window, pushes the new one and listens for its close. That event comes back to
 * OnOneDialogClosed, which pops the stack and shows the next window down. OnDialogDestroyed clears
 * entries of windows that went away without being popped. One controller holds `instance` and
 * survives scene loads.
 */
#include "ui/DialogController.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SharedStateReset.h"
#include "ui/CExtension.h"
#include "ui/IncenDialog.h"
#include "ui/OkDialog.h"
#include "ui/YesNoDialog.h"

namespace {

std::string typeName(DialogType type) {
  return std::to_string(static_cast<int>(type));
}

const orb::SharedStateReset kReset{&DialogController::resetSharedState};

}  // namespace

orb::Ref<DialogController> DialogController::instance;

void DialogController::resetSharedState() {
  instance = nullptr;
}

// The kind's integer value is the table index. Setting kind 3 in an empty table makes four slots;
// 0 to 2 hold empty functions, which GetDialog reports as missing.
void DialogController::SetTemplate(DialogType type, DialogTemplate make) {
  const auto index = static_cast<std::size_t>(type);
  if (baseDialogs.size() <= index) {
    baseDialogs.resize(index + 1);
  }
  baseDialogs[index] = std::move(make);
}

Dialog* DialogController::GetDialog(DialogType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= baseDialogs.size() || !baseDialogs[index]) {
    orb::Log::error("DialogController: no dialog template for type " + typeName(type));
    return nullptr;
  }
  Dialog* window = baseDialogs[index]();
  if (window == nullptr) {
    orb::Log::error("DialogController: the template for type " + typeName(type) +
                    " made no dialog");
    return nullptr;
  }
  window->dialogType = type;
  window->transform().setPosition(transform().position());
  window->transform().setRotation(transform().rotation());
  return window;
}

void DialogController::ShowDialog(DialogType type) {
  ShowDialog(GetDialog(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
  ShowDialog(GetDialog(type), option);
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (dialog == nullptr) {
    return;
  }
  if (current) {
    if (option == DialogShow::DONT_SHOW_IF_OTHERS_SHOWING) {
      // The window was made before the option was looked at, so a refused one has to be destroyed
      // or it would stay in the scene.
      orb::destroy(&dialog->gameObject());
      return;
    }
    if (option == DialogShow::REPLACE_CURRENT) {
      current->Close();
    } else if (option == DialogShow::STACK) {
      current->Hide();
    }
  }
  current = dialog;
  // SHOW_PREVIOUS brings back a window that is already on the stack and subscribed; adding it
  // again would leave a double entry and a second call for one close.
  if (option != DialogShow::SHOW_PREVIOUS) {
    dialog->onDialogClosed.subscribe(this, &DialogController::OnOneDialogClosed);
    dialogs.emplace_back(dialog);
  }
  dialog->Show();
  if (onDialogsOpened) {
    onDialogsOpened();
  }
}

template <class Kind>
Kind* DialogController::makeWindow(DialogType type, const std::string& title,
                                   const std::string& content) {
  Dialog* made = GetDialog(type);
  if (made == nullptr) {
    return nullptr;
  }
  // A template can return any Dialog, so the class is checked before the kind's own fields are
  // used.
  auto* window = dynamic_cast<Kind*>(made);
  if (window == nullptr) {
    orb::Log::error("DialogController: the template for type " + typeName(type) +
                    " made a dialog of another kind");
    orb::destroy(&made->gameObject());
    return nullptr;
  }
  CExtension::SetText(window->title.get(), title);
  CExtension::SetText(window->message.get(), content);
  return window;
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
  auto* window = makeWindow<YesNoDialog>(DialogType::YesNo, title, content);
  if (window == nullptr) {
    return;
  }
  window->onYesClick = std::move(onYesListener);
  window->onNoClick = std::move(onNoListener);
  ShowDialog(window, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
  auto* window = makeWindow<OkDialog>(DialogType::Ok, title, content);
  if (window == nullptr) {
    return;
  }
  window->onOkClick = std::move(onOkListener);
  ShowDialog(window, option);
}

void DialogController::ShowIncenDialog(const std::string& title, const std::string& content,
                                       DialogShow option) {
  // A null window needs no check here, since ShowDialog ignores it.
  ShowDialog(makeWindow<IncenDialog>(DialogType::Incen, title, content), option);
}

void DialogController::CloseCurrentDialog() {
  if (current) {
    current->Close();
  }
}

void DialogController::CloseDialog(DialogType type) {
  if (IsDialogShowing(type)) {
    current->Close();
  }
}

bool DialogController::IsDialogShowing() const {
  return static_cast<bool>(current);
}

bool DialogController::IsDialogShowing(DialogType type) const {
  return current && current->dialogType == type;
}

void DialogController::OnOneDialogClosed(orb::Object* /*sender*/, const DialogEventArgs& args) {
  // The event also comes from replaced windows, and a second time when a closed one is destroyed.
  // Only the current window may pop the stack, or another window's entry would be lost.
  if (args.dialog == nullptr || args.dialog != current.get()) {
    return;
  }
  // Cleared before the callback, so a dialog opened from there is not refused as a second one.
  current = nullptr;
  if (!dialogs.empty()) {
    dialogs.pop_back();
  }
  if (dialogs.empty()) {
    if (onDialogsClosed) {
      onDialogsClosed();
    }
    return;
  }
  ShowDialog(dialogs.back().get(), DialogShow::SHOW_PREVIOUS);
}

void DialogController::OnDialogDestroyed(const Dialog& dialog) {
  const bool onStack = std::ranges::any_of(
      dialogs, [&dialog](const orb::Ref<Dialog>& entry) { return entry.get() == &dialog; });
  if (onStack) {
    // Only the top entry is kept: when a replaced window goes, old and new become new alone. After
    // a normal close the entry was already popped and nothing changes.
    orb::Ref<Dialog> top = dialogs.back();
    dialogs.clear();
    dialogs.push_back(top);
  }
}

void DialogController::awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    orb::destroy(&gameObject());
    return;
  }
  orb::dontDestroyOnLoad(&gameObject());
}
