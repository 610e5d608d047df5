#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace orb {

// Routes pointer presses to widgets. One is current per scene; a scene without one cannot be
// clicked by the player (tests and the autopilot press buttons directly).
class EventSystem : public Behaviour {
 public:
  static EventSystem* current() { return current_.get(); }

  Ref<GameObject> selected;

 protected:
  void onEnable() override { current_ = this; }
  void onDisable() override {
    if (current_.get() == this) {
      current_ = nullptr;
    }
  }

 private:
  static inline Ref<EventSystem> current_;
};

}  // namespace orb
