/*
 * Carries out the buttons of the settings panel. Two page objects share one background, and
 * exactly one page is made active whenever a page is opened, with the matching picture chosen for
 * the device language at that moment. The remaining actions pass the configured addresses to the
 * clipboard, the device or the house-ad view, and the sound switch writes the preference that
 * other objects read.
 */
#include "settings/PanelSettingsManager.h"

#include "ads/MyAnalytic.h"
#include "houseads/ZeGDPRPopup.h"
#include "houseads/ZeNuestraController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "shell/LanguageRules.h"
#include "shell/SoundKeys.h"
#include "shell/SoundManager.h"

namespace {

void playClick() {
  SoundManager::PlayEffect(&SoundManager::acClick);
}

orb::Prefs& prefs() {
  return orb::Service<orb::Prefs>::get();
}

orb::Device& device() {
  return orb::Service<orb::Device>::get();
}

}  // namespace

void PanelSettingsManager::awake() {
  openNormalSettings();
}

// Plays no click of its own: `awake` runs without a button press, and `closePanel` has already
// played one.
void PanelSettingsManager::openNormalSettings() {
  mainSettingsPanel->setActive(true);
  controllerSettingsPanel->setActive(false);
  BackPanelImg->setSprite(LanguageRules::spanishOrEnglish(espNormlImg, ingNormlImg));
}

void PanelSettingsManager::openControllerSettings() {
  playClick();
  mainSettingsPanel->setActive(false);
  controllerSettingsPanel->setActive(true);
  BackPanelImg->setSprite(LanguageRules::spanishOrEnglish(esControllerImg, ingControllerImg));
}

void PanelSettingsManager::closePanel() {
  playClick();
  // The visible page decides what closing means, so two presses on the controller page first
  // return to the main page and then hide the panel.
  if (controllerSettingsPanel->activeSelf()) {
    openNormalSettings();
  } else {
    gameObject().setActive(false);
  }
}

void PanelSettingsManager::Sonido() {
  // The click goes first, so it sounds when turning sound off and not when turning it on.
  playClick();
  // Volume and preference change together: the volume acts at once, the preference is what
  // `StoredSwitch` reports next time. A stored 1 becomes 0 and volume 0; a stored 0 becomes 1 and
  // volume 1.
  if (SoundManager::StoredSwitch() != 0) {
    orb::AudioListener::setVolume(0);
    prefs().setInt(SoundKeys::kSonido, 0);
  } else {
    orb::AudioListener::setVolume(1);
    prefs().setInt(SoundKeys::kSonido, 1);
  }
}

void PanelSettingsManager::shareapp() {
  playClick();
  device().setClipboard(urlShare);
  toast->showToast(LanguageRules::isSpanish() ? kToastSpanish : kToastEnglish);
}

void PanelSettingsManager::mostrarPrivacidad() {
  playClick();
  ZeNuestraController* houseAds = ZeNuestraController::esta.get();
  if (houseAds == nullptr) {
    orb::Log::warning("PanelSettingsManager: no house-ad web view to show the privacy policy");
    return;
  }
  houseAds->mostrarURL(urlPrivacy);
}

void PanelSettingsManager::clickRateus() {
  playClick();
  device().openUrl(urlRate);
}

void PanelSettingsManager::OpenTumbleway() {
  playClick();
  MyAnalytic::tumblewayPressed();
  device().openUrl(urlTumbleway);
}

void PanelSettingsManager::AdSettings() {
  ZeGDPRPopup* popup = ZeGDPRPopup::esta.get();
  if (popup == nullptr) {
    orb::Log::warning("PanelSettingsManager: no consent popup to show");
    return;
  }
  popup->mostrarPopupGDPR();
}
