#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Dialog.h"

// The offer of a rewarded advertisement. Accepting asks the mediation controller to show the
// rewarded ad of placement 0; the accept button is disabled and half transparent while no
// rewarded ad is loaded.
class IncenDialog : public Dialog {
 public:
  static constexpr int kPlacement = 0;

  orb::Ref<orb::Button> buttonYes;
  orb::Ref<orb::Button> buttonNo;
  orb::Ref<orb::Text> textYes;
  orb::Ref<orb::Text> textNo;

  virtual void OnYesClick();
  virtual void OnNoClick();
  // As the accept button would be pressed: nothing while it is disabled.
  void confirm() override {
    if (orb::Button* yes = buttonYes.get()) {
      yes->click();
    }
  }

 protected:
  void start() override;

 private:
  void disableYes();
  void writeLabels();
};
