#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// The title screen's buttons: start (to the level select), settings (opens and closes the
// settings panel) and more apps (an interstitial of the more-apps placement).
class SplashManager : public orb::Behaviour {
 public:
  // The settings panel the settings button shows and hides; set in the scene.
  orb::Ref<orb::GameObject> PanelSettings;

  // Click, ask for "Menu", then have every network preload a rewarded ad.
  void StartGame();
  // Click, then toggle the settings panel; a title screen without one logs it.
  void SettingsPressed();
  // Click, the interstitial of placement 1, and the more-apps event from "Splash".
  void MoreAppsPressed();
};
