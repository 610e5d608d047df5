/*
 * Handles the title screen's buttons: each handler plays the click first, then loads the next
 * scene, toggles the settings panel or asks for an interstitial. Sound and ads are looked up anew
 * at each press and skipped when absent, so the rest of the handler still runs.
 */
#include "shell/SplashManager.h"

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/SoundManager.h"

namespace {

// The long-lived objects come from the intro scene; a title screen opened on its own has none.
void playClick() {
  if (SoundManager* sound = SoundManager::Instance.get()) {
    sound->PlaySound(sound->acClick);
  }
}

PubliController* mediation() {
  return PubliController::publiController.get();
}

}  // namespace

void SplashManager::StartGame() {
  playClick();
  orb::SceneManager::load("Menu");
  if (PubliController* publi = mediation()) {
    publi->cargarIncentivado();
  }
}

void SplashManager::SettingsPressed() {
  playClick();
  if (!PanelSettings) {
    orb::Log::warning("SplashManager: the title screen has no settings panel to open");
    return;
  }
  // The same button closes the panel again, so no separate open flag is kept.
  PanelSettings->setActive(!PanelSettings->activeSelf());
}

void SplashManager::MoreAppsPressed() {
  playClick();
  if (PubliController* publi = mediation()) {
    publi->mostrarInter(1);
  }
  MyAnalytic::moreappsPressed("Splash");
}
