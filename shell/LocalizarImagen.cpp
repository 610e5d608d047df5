/*
 * Sets the picture once, in `awake`; a later change of device language leaves it as it is.
 */
#include "shell/LocalizarImagen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

void LocalizarImagen::awake() {
  const orb::Ref<orb::Image> image = getComponent<orb::Image>();
  image->setSprite(LanguageRules::spanishOrEnglish(imEsp, imIng));
}
