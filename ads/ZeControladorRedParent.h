#pragma once

#include <string>

#include "ads/ZeControladorRed.h"
#include "platform/core/Behaviour.h"

// Base of every network adapter: a component on a scene object that serves the controller's
// requests. Adapters set the three identity fields at creation, before the controller's set-up
// can reach them, and override the seven network operations.
class ZeControladorRedParent : public orb::Behaviour, public ZeControladorRed {
 public:
  // The key by which the controller finds this adapter, e.g. "Admob".
  std::string red = "unknown";
  // Shown to the user in the consent popup.
  std::string nombrePublico = "unknown";
  // The network's ad-policy page, opened from the consent popup.
  std::string linkPoliticas = "unknown";

  const std::string& getRed() const { return red; }

 protected:
  // The host's setting `key`; `fallback` when it is unset or the host has no settings.
  static std::string setting(const std::string& key, const std::string& fallback = {});
};
