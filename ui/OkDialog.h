#pragma once

#include <functional>

#include "ui/Dialog.h"

// A notice with one button, which runs its handler, when there is one, and closes the window.
class OkDialog : public Dialog {
 public:
  std::function<void()> onOkClick;

  virtual void OnOkClick();

  void confirm() override { OnOkClick(); }
};
