/*
 * Handles the title-screen buttons: each press plays the click first, then acts at once, with no
 * state kept between presses. Ad work goes through mediation(), and a null result skips only that
 * work: the scene load or the analytics event still happens.
 */
#include "flow/SplashManager.h"

#include "ads/MyAnalytic.h"
#include "ads/PubliController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/SoundManager.h"

namespace {

// The long-lived objects come from the intro scene; a title screen opened on its own has none.
PubliController* mediation() {
  return PubliController::publiController.get();
}

}  // namespace

void SplashManager::StartGame() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  orb::SceneManager::load("Menu");
  if (PubliController* publi = mediation()) {
    publi->cargarIncentivado();
  }
}

void SplashManager::SettingsPressed() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  if (!PanelSettings) {
    orb::Log::warning("SplashManager: the title screen has no settings panel to open");
    return;
  }
  PanelSettings->setActive(!PanelSettings->activeSelf());
}

void SplashManager::MoreAppsPressed() {
  SoundManager::PlayEffect(&SoundManager::acClick);
  if (PubliController* publi = mediation()) {
    publi->mostrarInter(1);
  }
  // Outside the null check, so the event counts presses even where no interstitial could be
  // requested.
  MyAnalytic::moreappsPressed("Splash");
}
