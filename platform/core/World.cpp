/*
 * Owns the game objects and drives their behaviours through awake, enable, start, the per-frame
 * hooks and destruction. Hooks may create, disable or destroy things while a stage is looping, so
 * destruction only ends lives and empties slots, and `compact` frees the memory later.
 * `enableDelivered_` records that onEnable has run without a matching onDisable, and it gates
 * start, the frame hooks and contact delivery. Hooks run through `guarded`, so an exception in one
 * does not stop the rest of the stage.
 */
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace orb {
namespace {

World* gWorld = nullptr;

std::string typeName(const Behaviour& b) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(b).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : typeid(b).name();
  std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): allocated by the demangler
  return name;
}

}  // namespace

World::World(Scheduler& scheduler) : scheduler_(scheduler) {
  gWorld = this;
}

World::~World() {
  // Runs while `gWorld` is still set, so onDisable and onDestroy hooks can call `current()`.
  destroyAll();
  if (gWorld == this) {
    gWorld = nullptr;
  }
}

World& World::current() {
  assert(gWorld != nullptr && "World::current() called with no host running");
  return *gWorld;
}

void World::logHookException(Behaviour& behaviour, std::string_view hook, const char* what) {
  const std::string where =
      typeName(behaviour) + "." + std::string(hook) + " on '" + behaviour.gameObject().name() + "'";
  if (what != nullptr) {
    Log::error("Exception in " + where + ": " + what);
  } else {
    Log::error("Unknown exception in " + where);
  }
}

GameObject* World::create(std::string name, Activation activation, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
  GameObject* go = objects_.back().get();
  go->activeSelf_ = activation == Activation::Active;
  if (parent != nullptr) {
    // The local pose is kept, so a new child starts at its parent's origin.
    go->transform().setParent(parent, false);
  }
  go->refreshActiveInHierarchy();
  return go;
}

// Inactive objects are not found; among equal names the earliest created wins.
GameObject* World::find(std::string_view name) const {
  for (const auto& go : objects_) {
    if (go->alive() && go->activeInHierarchy() && go->name() == name) {
      return go.get();
    }
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& go : objects_) {
    if (go->alive() && go->activeInHierarchy() && go->tag() == tag) {
      return go.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& go : objects_) {
    if (go->alive() && go->activeInHierarchy() && go->tag() == tag) {
      found.push_back(go.get());
    }
  }
  return found;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> found;
  for (const auto& go : objects_) {
    if (go->alive() && go->transform().parent() == nullptr) {
      found.push_back(go.get());
    }
  }
  return found;
}

std::size_t World::objectCount() const {
  std::size_t n = 0;
  for (const auto& go : objects_) {
    n += go->alive() ? 1 : 0;
  }
  return n;
}

void World::registerBehaviour(Behaviour& b) {
  behaviours_.push_back(&b);
}

void World::activated(GameObject& object) {
  // Indexed because awake or onEnable may add components and reallocate the vector; the size is
  // read again each round, so those are reached too.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (b == nullptr || b->destroyed_ || !object.activeInHierarchy_) {
      continue;
    }
    if (!b->awoken_) {
      // Set before the hook, so an activation triggered from inside awake does not run it twice.
      b->awoken_ = true;
      guarded(*b, "awake", [b] { b->awake(); });
    }
    // Tested again because awake may have disabled the behaviour or deactivated its object.
    if (b->enabled_ && object.activeInHierarchy_) {
      enable(*b);
    }
  }
}

void World::deactivated(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
      disable(*b);
      // `disable` leaves timed steps alone, so deactivating the object stops them here, even for a
      // behaviour that was not enabled.
      scheduler_.stopAllOf(b);
    }
  }
}

void World::enable(Behaviour& b) {
  if (b.enableDelivered_ || b.destroyed_) {
    return;
  }
  b.enableDelivered_ = true;
  guarded(b, "onEnable", [&b] { b.onEnable(); });
  if (!b.started_) {
    // Disabling and enabling again before start queues the behaviour twice; `runStarts` drops the
    // second entry by its `started_` test.
    pendingStart_.push_back(&b);
  }
}

void World::disable(Behaviour& b) {
  if (!b.enableDelivered_) {
    return;
  }
  b.enableDelivered_ = false;
  guarded(b, "onDisable", [&b] { b.onDisable(); });
}

void World::runStartedHook(void (Behaviour::*hook)(), std::string_view name) {
  // The count is fixed up front, so behaviours added by a hook wait for the next stage. Slots are
  // read by index because such an addition may reallocate the vector, and a slot emptied by a
  // destroy reads null.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b != nullptr && b->started_ && b->enableDelivered_) {
      guarded(*b, name, [b, hook] { (b->*hook)(); });
    }
  }
}

void World::runFixedUpdates() {
  runStartedHook(&Behaviour::fixedUpdate, "fixedUpdate");
}

void World::runStarts() {
  std::vector<Behaviour*> due;
  // Swapped out first, so behaviours enabled by a start hook wait for the next call. One destroyed
  // by an earlier start stays in `due`, but its memory lasts until `compact` and its cleared
  // `enableDelivered_` skips it.
  due.swap(pendingStart_);
  for (Behaviour* b : due) {
    if (b != nullptr && !b->started_ && b->enableDelivered_) {
      b->started_ = true;
      guarded(*b, "start", [b] { b->start(); });
    }
  }
}

void World::runUpdates() {
  runStartedHook(&Behaviour::update, "update");
}

void World::runLateUpdates() {
  runStartedHook(&Behaviour::lateUpdate, "lateUpdate");
}

void World::deliverTriggerEnter(GameObject& self, GameObject& other) {
  for (Behaviour* b : self.getComponents<Behaviour>()) {
    // `started_` is not tested, so a contact can arrive before start has run.
    if (b->enableDelivered_) {
      guarded(*b, "onTriggerEnter", [b, &other] { b->onTriggerEnter(other); });
    }
  }
}

void World::deliverCollisionEnter(GameObject& self, const Collision& collision) {
  for (Behaviour* b : self.getComponents<Behaviour>()) {
    if (b->enableDelivered_) {
      guarded(*b, "onCollisionEnter", [b, &collision] { b->onCollisionEnter(collision); });
    }
  }
}

void World::destroyLater(GameObject& object, double delaySeconds) {
  // The deadline is in scaled time: a delay of 0.5 asked for at 10.0 is due on the first check at
  // 10.5 or later, and a time scale of 0 holds it.
  pendingDestroy_.push_back({Ref<GameObject>(&object), {}, Time::time() + delaySeconds});
}

void World::destroyLater(Component& component, double delaySeconds) {
  pendingDestroy_.push_back({{}, Ref<Component>(&component), Time::time() + delaySeconds});
}

void World::runDueDestroys() {
  // Due entries are moved out before any hook runs, because a hook may call `destroyLater` and
  // grow `pendingDestroy_`. Such additions wait for the next call, even with no delay.
  std::vector<PendingDestroy> due;
  std::erase_if(pendingDestroy_, [&due](PendingDestroy& p) {
    if (p.at > Time::time()) {
      return false;
    }
    due.push_back(std::move(p));
    return true;
  });
  for (PendingDestroy& p : due) {
    if (GameObject* go = p.object.get()) {
      destroyNow(*go);
    } else if (Component* c = p.component.get()) {
      destroyNow(*c);
    }
  }
}

void World::destroySceneObjects() {
  for (GameObject* root : roots()) {
    // Only the root's flag counts; children share its fate.
    if (!root->survives_) {
      destroyNow(*root);
    }
  }
}

void World::destroyAll() {
  for (GameObject* root : roots()) {
    destroyNow(*root);
  }
  compact();
}

void World::destroyNow(GameObject& object) {
  if (!object.alive() || object.pendingDestroy_) {
    return;
  }
  // Set first, so a hook that destroys this object again, directly or through its parent, returns
  // at once.
  object.pendingDestroy_ = true;
  // Copied because each destroyed child detaches itself, which erases it from the live list.
  // Children go before this object's own components, so their onDestroy hooks run first.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) {
    destroyNow(child->gameObject());
  }
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    destroyNow(*object.components_[i]);
  }
  object.activeInHierarchy_ = false;
  object.transform().setParent(nullptr, false);
  object.endLife();
}

void World::destroyNow(Component& component) {
  if (!component.alive()) {
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    // The order is onDisable, then stopping the timed steps, then onDestroy, so no step outlives
    // its owner. A behaviour that never awoke gets no onDestroy.
    disable(*b);
    scheduler_.stopAllOf(b);
    if (b->awoken_ && !b->destroyed_) {
      guarded(*b, "onDestroy", [b] { b->onDestroy(); });
    }
    b->destroyed_ = true;
    std::erase(pendingStart_, b);
    for (Behaviour*& slot : behaviours_) {
      if (slot == b) {
        // Emptied rather than erased, since `runStartedHook` may be looping over these indices.
        slot = nullptr;
      }
    }
  }
  component.endLife();
}

// Frees what has ended its life. It must not run inside a hook or stage: loops there still hold
// indices and raw pointers to dead behaviours.
void World::compact() {
  std::erase(behaviours_, nullptr);
  for (auto& go : objects_) {
    std::erase_if(go->components_, [](const auto& c) { return !c->alive(); });
  }
  std::erase_if(objects_, [](const auto& go) { return !go->alive(); });
}

}  // namespace orb
