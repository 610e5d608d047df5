#include "houseads/MoreAppsIOSController.h"

#include <vector>

void MoreAppsIOSController::start() {
  listaBotonesMoreapps.emplace_back(&gameObject());
}

void MoreAppsIOSController::onDestroy() {
  orb::GameObject* propio = &gameObject();
  std::erase_if(listaBotonesMoreapps, [propio](const orb::Ref<orb::GameObject>& boton) {
    return boton.get() == propio || !boton;
  });
}

void MoreAppsIOSController::activarBotones() {
  for (const orb::Ref<orb::GameObject>& boton : listaBotonesMoreapps) {
    if (boton) {
      boton->setActive(true);
    }
  }
}
