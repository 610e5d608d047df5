/*
 * Picks a tutorial's picture by passing its language list to the shared pick-or-English rule.
 */
#include "flow/Tutorial.h"

#include "platform/assets/Sprite.h"
#include "shell/LanguageRules.h"

std::shared_ptr<const orb::Sprite> Tutorial::picture() const {
  const Image_loc* entry = LanguageRules::pickOrEnglish(Image, &Image_loc::language);
  return entry != nullptr ? entry->image : nullptr;
}
