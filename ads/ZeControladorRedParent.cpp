/*
 * Looks a key up in the host's settings service, giving the caller's fallback when no service is
 * registered.
 */
#include "ads/ZeControladorRedParent.h"

#include "platform/core/Service.h"
#include "platform/core/Settings.h"

std::string ZeControladorRedParent::setting(const std::string& key, const std::string& fallback) {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  return settings == nullptr ? fallback : settings->getString(key, fallback);
}
