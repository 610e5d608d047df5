#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/LanguageText.h"
#include "ui/toastMessage.h"

namespace orb {
struct Sprite;
}

// The rate-us dialog: five stars to choose a rating, a send button that opens the store page,
// thanks the player with a toast worded by the rating and stops the dialog from being offered
// again ("IsRated" = 1), and a cancel button. Texts follow the device language. Needs
// `Service<orb::Prefs>` and `Service<orb::Device>`.
class RateUs : public orb::Behaviour {
 public:
  // The five star buttons, left to right; each has an image on its own object.
  std::vector<orb::Ref<orb::Button>> stars;
  orb::Ref<orb::Text> title;
  orb::Ref<orb::Text> description;
  orb::Ref<orb::Text> btn_send_text;
  orb::Ref<orb::Text> btn_cancel;
  orb::Ref<toastMessage> thanks;
  // The dialog's visible body, hidden while the thank-you toast runs.
  orb::Ref<orb::GameObject> mainMessageCanvas;
  orb::Ref<orb::GameObject> btn_send;
  std::shared_ptr<const orb::Sprite> estrellaSin;
  std::shared_ptr<const orb::Sprite> estrellaCon;
  // The store page opened on send.
  std::string urlAndroid;
  std::string urlIOs;
  // Per-language texts; the first applies unless a later one matches the device language.
  std::vector<LanguageText> languagesTexts;

  // Star button `num` (1 to 5) pressed.
  void StarPressed(int num);
  void SendRate();
  void CloseRateUs();
  // Thanks the player, waits 3 seconds, and closes the dialog.
  orb::Task closeRateUsEnumerator();

 protected:
  // The first showing: empty stars, the body on, the texts of the device language.
  void awake() override;

 private:
  LanguageText texts() const;
  void showStars(int full);
};
