/*
 * Keeps the picture in step with the stored sound switch. Since the language is read only when the
 * picture is set, a changed device language shows at the next switch change or start.
 */
#include "shell/AnimateSoundImageUpdate.h"

#include "platform/core/GameObject.h"
#include "shell/LanguageRules.h"
#include "shell/SoundManager.h"

void AnimateSoundImageUpdate::start() {
  sonidoActivado = SoundManager::StoredSwitch();
  image = getComponent<orb::Image>();
  updateImage();
}

void AnimateSoundImageUpdate::update() {
  const int stored = SoundManager::StoredSwitch();
  if (stored != sonidoActivado) {
    sonidoActivado = stored;
    updateImage();
  }
}

void AnimateSoundImageUpdate::updateImage() {
  const bool on = sonidoActivado == 1;
  image->setSprite(
      LanguageRules::spanishOrEnglish(on ? EsOnSound : EsOffSound, on ? EnOnSound : EnOffSound));
}
