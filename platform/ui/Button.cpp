#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace orb {

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) {
    return false;
  }
  // A listener may load a scene or remove listeners: run a copy.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) {
    try {
      listener();
    } catch (const std::exception& e) {
      Log::error("Exception in a click handler of button '" + gameObject().name() +
                 "': " + e.what());
    }
  }
  return true;
}

}  // namespace orb
