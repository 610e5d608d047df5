#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace orb {

class Behaviour;
class Scheduler;

// Every live game object and behaviour of the running host, and the per-frame hook stages. The
// host owns one; components reach it through the static helpers of GameObject.
class World {
 public:
  explicit World(Scheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();

  GameObject* create(std::string name, Activation activation, Transform* parent);
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const;

  void destroyLater(GameObject& object, double delaySeconds);
  void destroyLater(Component& component, double delaySeconds);
  // Destroys every object that does not survive scene loads, at once, with its hooks.
  void destroySceneObjects();
  // Destroys every object, survivors included, at once, with its hooks (host shutdown).
  void destroyAll();

  // Frame stages, in the order the host calls them.
  void runFixedUpdates();
  void runStarts();
  void runUpdates();
  void runLateUpdates();
  void runDueDestroys();
  void compact();

  // Contact notifications from the physics world, to every active behaviour of `self`.
  void deliverTriggerEnter(GameObject& self, GameObject& other);
  void deliverCollisionEnter(GameObject& self, const Collision& collision);

  // Runs `call` (a hook of `behaviour`), logging any exception that escapes it. A template, so
  // the per-frame stages pay no type-erasure for it.
  template <class Call>
  static void guarded(Behaviour& behaviour, std::string_view hook, Call&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      logHookException(behaviour, hook, e.what());
    } catch (...) {
      logHookException(behaviour, hook, nullptr);
    }
  }

 private:
  friend class GameObject;
  friend class Behaviour;
  static void logHookException(Behaviour& behaviour, std::string_view hook, const char* what);
  // Calls `hook` on every started, enabled behaviour of an active object, in creation order;
  // behaviours added meanwhile wait for the next stage.
  void runStartedHook(void (Behaviour::*hook)(), std::string_view name);
  void registerBehaviour(Behaviour& b);
  void activated(GameObject& object);
  void deactivated(GameObject& object);
  void enable(Behaviour& b);
  void disable(Behaviour& b);
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);

  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at = 0;
  };

  Scheduler& scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
};

}  // namespace orb
