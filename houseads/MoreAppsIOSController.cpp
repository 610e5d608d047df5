/*
 * Each button object adds itself to a shared static list at start and leaves it when destroyed, so
 * activarBotones can reach them all without searching the scenes.
 */
#include "houseads/MoreAppsIOSController.h"

#include <vector>

#include "platform/core/SharedStateReset.h"

std::vector<orb::Ref<orb::GameObject>> MoreAppsIOSController::listaBotonesMoreapps;

namespace {

const orb::SharedStateReset kReset{&MoreAppsIOSController::resetSharedState};

}  // namespace

void MoreAppsIOSController::resetSharedState() {
  listaBotonesMoreapps.clear();
}

void MoreAppsIOSController::start() {
  listaBotonesMoreapps.emplace_back(&gameObject());
}

void MoreAppsIOSController::onDestroy() {
  orb::GameObject* own = &gameObject();
  // Besides its own entry this drops references whose object is already gone, so dead entries
  // don't pile up.
  std::erase_if(listaBotonesMoreapps, [own](const orb::Ref<orb::GameObject>& button) {
    return button.get() == own || !button;
  });
}

void MoreAppsIOSController::activarBotones() {
  for (const orb::Ref<orb::GameObject>& button : listaBotonesMoreapps) {
    if (button) {
      button->setActive(true);
    }
  }
}
