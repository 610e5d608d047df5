/*
 * Toggles the wide joystick area and draws the matching picture. A press flips state, redraws,
 * then stores and saves it; a change made to the store elsewhere is noticed by update, which
 * redraws only when the stored value and state differ.
 */
#include "game/ControllerExtendedManager.h"

#include <string>

#include "game/JoystickKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

namespace {

constexpr int kExtended = 1;
constexpr int kNormal = 0;

// Read every frame while the button shows. Made once, since a key this long would otherwise be
// copied into a new heap string at every read.
const std::string& radiusKey() {
  static const std::string key = JoystickKeys::kJoystickExtendedRadius;
  return key;
}

int storedRadius() {
  return orb::Service<orb::Prefs>::get().getInt(radiusKey(), kNormal);
}

}  // namespace

void ControllerExtendedManager::start() {
  // Needed even though update polls: state begins at 0, so a stored 0 would match it and the
  // picture would not be set.
  UpdateState();
}

void ControllerExtendedManager::update() {
  if (storedRadius() != state) {
    UpdateState();
  }
}

void ControllerExtendedManager::UpdateState() {
  // Only 1 counts as extended; any other stored number gives the normal look.
  if (storedRadius() == kExtended) {
    setExtendedOn();
  } else {
    setExtendedOff();
  }
}

void ControllerExtendedManager::ButtonChangeStatePressed() {
  if (state == kExtended) {
    setExtendedOff();
  } else {
    setExtendedOn();
  }
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  // state already holds the new value here, so the next update finds no difference.
  prefs.setInt(radiusKey(), state);
  prefs.save();
}

void ControllerExtendedManager::setExtendedOn() {
  state = kExtended;
  show(EsOn, EnOn);
}

void ControllerExtendedManager::setExtendedOff() {
  state = kNormal;
  show(EsOff, EnOff);
}

void ControllerExtendedManager::show(const std::shared_ptr<const orb::Sprite>& spanish,
                                     const std::shared_ptr<const orb::Sprite>& english) {
  if (auto* image = getComponent<orb::Image>()) {
    image->setSprite(LanguageRules::spanishOrEnglish(spanish, english));
  }
}
