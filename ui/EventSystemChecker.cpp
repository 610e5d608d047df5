/*
 * Adds an event system at awake only when none is current, so an existing one is kept.
 */
#include "ui/EventSystemChecker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

void EventSystemChecker::awake() {
  if (orb::EventSystem::current() == nullptr) {
    orb::GameObject::create(kObjectName)->addComponent<orb::EventSystem>();
  }
}
