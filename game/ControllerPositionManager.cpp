#include "game/ControllerPositionManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

namespace {

const char* const kKey = "JoystickAnchor";
const char* const kRight = "Right";
const char* const kLeft = "Left";

std::string storedAnchor() {
  return orb::Service<orb::Prefs>::get().getString(kKey, kRight);
}

}  // namespace

void ControllerPositionManager::start() {
  UpdateState();
}

void ControllerPositionManager::update() {
  if (storedAnchor() != state) {
    UpdateState();
  }
}

void ControllerPositionManager::UpdateState() {
  if (storedAnchor() == kRight) {
    setToRight();
  } else {
    setToLeft();
  }
}

void ControllerPositionManager::ButtonChangeStatePressed() {
  if (state == kRight) {
    setToLeft();
  } else {
    setToRight();
  }
  orb::Prefs& prefs = orb::Service<orb::Prefs>::get();
  prefs.setString(kKey, state);
  prefs.save();
}

void ControllerPositionManager::setToLeft() {
  state = kLeft;
  show(EsLeft, EnLeft);
}

void ControllerPositionManager::setToRight() {
  state = kRight;
  show(EsRight, EnRight);
}

void ControllerPositionManager::show(const std::shared_ptr<const orb::Sprite>& spanish,
                                     const std::shared_ptr<const orb::Sprite>& english) {
  if (auto* image = getComponent<orb::Image>()) {
    image->setSprite(LanguageRules::spanishOrEnglish(spanish, english));
  }
}
