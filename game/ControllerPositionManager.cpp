/*
 * Switches the joystick between left and right and draws the matching picture. A press changes
 * state first and then stores it, while update compares the stored text with state every frame and
 * redraws on a difference.
 */
#include "game/ControllerPositionManager.h"

#include "game/JoystickKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

namespace {

// Right is the side until a choice has been stored.
std::string storedAnchor() {
  return orb::Service<orb::Prefs>::get().getString(JoystickKeys::kJoystickAnchor,
                                                   JoystickKeys::kAnchorRight);
}

}  // namespace

void ControllerPositionManager::start() {
  // A stored right equals the initial state, so update alone would leave the picture unset.
  UpdateState();
}

void ControllerPositionManager::update() {
  if (storedAnchor() != state) {
    UpdateState();
  }
}

void ControllerPositionManager::UpdateState() {
  // Any text other than the right anchor is taken as left.
  if (storedAnchor() == JoystickKeys::kAnchorRight) {
    setToRight();
  } else {
    setToLeft();
  }
}

void ControllerPositionManager::ButtonChangeStatePressed() {
  if (state == JoystickKeys::kAnchorRight) {
    setToLeft();
  } else {
    setToRight();
  }
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setString(JoystickKeys::kJoystickAnchor, state);
  prefs.save();
}

void ControllerPositionManager::setToLeft() {
  state = JoystickKeys::kAnchorLeft;
  show(EsLeft, EnLeft);
}

void ControllerPositionManager::setToRight() {
  state = JoystickKeys::kAnchorRight;
  show(EsRight, EnRight);
}

void ControllerPositionManager::show(const std::shared_ptr<const orb::Sprite>& spanish,
                                     const std::shared_ptr<const orb::Sprite>& english) {
  if (auto* image = getComponent<orb::Image>()) {
    image->setSprite(LanguageRules::spanishOrEnglish(spanish, english));
  }
}
