#include "ads/ZeControladorRedParent.h"

#include "platform/core/Service.h"
#include "platform/core/Settings.h"

std::string ZeControladorRedParent::ajuste(const std::string& clave,
                                           const std::string& porDefecto) {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  return settings == nullptr ? porDefecto : settings->getString(clave, porDefecto);
}
