#pragma once

#include "platform/core/Behaviour.h"

// Makes sure the scene can route touches to a dialog's buttons: at creation, when no event
// system is current, it adds an object "EventSystem" carrying one.
class EventSystemChecker : public orb::Behaviour {
 public:
  static constexpr const char* kObjectName = "EventSystem";

 protected:
  void awake() override;
};
