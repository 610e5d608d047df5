/*
 * Passes a behaviour's enable switches and timed steps on to the current world and scheduler.
 * Switches and new steps get through only while the behaviour is not destroyed and its object is
 * active in the hierarchy.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace orb {

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) {
    return;
  }
  enabled_ = on;
  // The flag is already stored, so a switch on an inactive object is remembered without reaching
  // the world.
  if (destroyed_ || !gameObject().activeInHierarchy()) {
    return;
  }
  if (on) {
    World::current().enable(*this);
  } else {
    World::current().disable(*this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject().activeInHierarchy();
}

CoroutineHandle Behaviour::startCoroutine(Task step, std::string label) {
  // As the step would be stopped by the next deactivation anyway, an inactive object runs none.
  if (destroyed_ || !gameObject().activeInHierarchy()) {
    Log::warning("startCoroutine refused: '" + gameObject().name() + "' is inactive");
    return {};
  }
  // `this` is the owner that `stopAllCoroutines` later stops by.
  return Scheduler::current().start(this, std::move(step), std::move(label));
}

void Behaviour::stopCoroutine(CoroutineHandle handle) {
  Scheduler::current().stop(handle);
}

void Behaviour::stopAllCoroutines() {
  Scheduler::current().stopAllOf(this);
}

}  // namespace orb
