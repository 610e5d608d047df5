#pragma once

#include <string>

#include "platform/core/Collision.h"
#include "platform/core/Component.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"

namespace orb {

class World;

// A component with lifecycle hooks, called by the host on the main thread:
//   awake        once, when its object is first active (at once for an active object)
//   onEnable     each time it becomes enabled on an active object
//   start        once, before its first update, in the frame after it was first enabled
//   fixedUpdate  every physics step (fixed 0.02 s of scaled time) once started
//   update       every frame once started
//   lateUpdate   every frame after the timed steps and HTTP completions
//   onDisable    when disabled, when its object is deactivated, and before onDestroy
//   onDestroy    when destroyed (only if awake ran)
//   onTriggerEnter / onCollisionEnter  once per contact start (physics)
// An exception escaping any hook is logged by the host and the frame goes on.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Starts a timed step owned by this behaviour; it runs at once up to its first wait. It stops
  // when stopped by handle, when the object is deactivated, or when the behaviour is destroyed.
  CoroutineHandle startCoroutine(Task step, std::string label = {});
  void stopCoroutine(CoroutineHandle handle);
  void stopAllCoroutines();

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // onEnable ran and onDisable has not since
  bool destroyed_ = false;
};

}  // namespace orb
