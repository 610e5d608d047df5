#pragma once

#include <memory>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "ui/toastDialogMessage.h"

// The settings panel that the title screen opens and closes: the main page (sound switch, share,
// privacy policy, rate, the sibling game Tumbleway, advertising consent) and the controller page
// (the joystick preference buttons), over a background that names the page in Spanish or
// English. It opens on the main page the first time; later it reopens on the page it was hidden
// on. Every action but opening the main page and the consent popup plays the click first.
//
// Set the pages, the background, the toast, the pictures and the addresses before the panel is
// first active.
class PanelSettingsManager : public orb::Behaviour {
 public:
  static constexpr const char* kToastSpanish = "Enlace Copiado";
  static constexpr const char* kToastEnglish = "Link Copied";

  orb::Ref<orb::GameObject> mainSettingsPanel;
  orb::Ref<orb::GameObject> controllerSettingsPanel;
  orb::Ref<orb::Image> BackPanelImg;
  orb::Ref<toastDialogMessage> toast;
  std::shared_ptr<const orb::Sprite> ingNormlImg;
  std::shared_ptr<const orb::Sprite> espNormlImg;
  std::shared_ptr<const orb::Sprite> ingControllerImg;
  std::shared_ptr<const orb::Sprite> esControllerImg;

  // This game's store page on the web, copied by the share button.
  std::string urlShare;
  // This game's page in the store app, opened by the rate button.
  std::string urlRate;
  // Tumbleway's page in the store app.
  std::string urlTumbleway;
  // The privacy policy, shown full screen in the house-ad web view.
  std::string urlPrivacy;

  void openNormalSettings();
  void openControllerSettings();
  // From the controller page back to the main page; from the main page, hides the panel.
  void closePanel();
  // Turns all sound off, or back on: the master volume and the stored switch "sonido", which the
  // sound manager and the switch pictures follow on their next frame.
  void Sonido();
  // Copies `urlShare` to the clipboard and confirms it with the toast.
  void shareapp();
  void mostrarPrivacidad();
  void clickRateus();
  void OpenTumbleway();
  // Reopens the consent popup; logged when there is none.
  void AdSettings();

 protected:
  void awake() override;
};
