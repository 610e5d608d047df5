#include "game/ControllerExtendedManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "shell/LanguageRules.h"

namespace {

const char* const kKey = "JoystickExtendedRadius";
constexpr int kExtended = 1;
constexpr int kNormal = 0;

int storedRadius() {
  return orb::Service<orb::Prefs>::get().getInt(kKey, kNormal);
}

}  // namespace

void ControllerExtendedManager::start() {
  UpdateState();
}

void ControllerExtendedManager::update() {
  if (storedRadius() != state) {
    UpdateState();
  }
}

void ControllerExtendedManager::UpdateState() {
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
  prefs.setInt(kKey, state);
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
