#pragma once

#include <functional>

#include "ui/Dialog.h"

// A yes/no question. Either button runs its handler, when there is one, and closes the window.
class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;
  std::function<void()> onNoClick;

  virtual void OnYesClick();
  virtual void OnNoClick();

  void confirm() override { OnYesClick(); }
};
