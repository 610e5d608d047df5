#include "shell/AnimateSoundImageUpdate.h"

#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "shell/LanguageRules.h"
#include "shell/SoundManager.h"

namespace {
int storedSwitch() {
  return orb::Service<orb::Prefs>::get().getInt(SoundManager::kSwitchKey, 1);
}
}  // namespace

void AnimateSoundImageUpdate::start() {
  sonidoActivado = storedSwitch();
  image = getComponent<orb::Image>();
  updateImage();
}

void AnimateSoundImageUpdate::update() {
  const int stored = storedSwitch();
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
