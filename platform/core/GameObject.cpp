/*
 * Keeps a game object's effective active state, wakes added behaviours, and forwards creation,
 * lookup and destruction to the current world. `setActive` and `parentChanged` both recompute the
 * effective state from the object's own switch and its parent's state, and a change passes down
 * the tree, parent before child.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace orb {

GameObject::GameObject(std::string name, World& world) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Activation activation, Transform* parent) {
  return World::current().create(std::move(name), activation, parent);
}

GameObject* GameObject::find(std::string_view name) {
  return World::current().find(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  return World::current().findWithTag(tag);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  return World::current().findAllWithTag(tag);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

// Only the root's flag counts, the one `dontDestroyOnLoad` sets, so a tree survives as a whole and
// a reparented object follows its new root.
bool GameObject::survivesSceneLoads() const {
  const Transform* t = &transform_;
  while (t->parent() != nullptr) {
    t = t->parent();
  }
  return t->gameObject().survives_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& c = *component;
  // Owner and list entry are in place before `awake` runs, so the hook can already use
  // `gameObject()`.
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    world_.registerBehaviour(*b);
    if (activeInHierarchy_) {
      b->awoken_ = true;
      World::guarded(*b, "awake", [b] { b->awake(); });
      // `awake` may have disabled the behaviour, deactivated the object or destroyed either, so
      // the state is read again.
      if (b->enabled_ && activeInHierarchy_ && b->alive()) {
        world_.enable(*b);
      }
    }
  }
}

void GameObject::parentChanged() {
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = !pendingDestroy_ && alive() && activeSelf_ &&
                   (parent == nullptr || parent->gameObject().activeInHierarchy_);
  // An unchanged object ends the walk: when a parent goes inactive, a child already switched off
  // keeps false, and its subtree is not visited.
  if (now == activeInHierarchy_) {
    return;
  }
  activeInHierarchy_ = now;
  for (const auto& component : components_) {
    component->activeInHierarchyChanged();
  }
  if (now) {
    world_.activated(*this);
  } else {
    world_.deactivated(*this);
  }
  // Hooks run during a child's refresh may reparent objects, so the loop walks a copy of the list.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    child->gameObject().refreshActiveInHierarchy();
  }
}

void destroy(GameObject* object, double delaySeconds) {
  if (object != nullptr && object->alive()) {
    World::current().destroyLater(*object, delaySeconds);
  }
}

void destroy(Component* component, double delaySeconds) {
  if (component != nullptr && component->alive()) {
    World::current().destroyLater(*component, delaySeconds);
  }
}

void dontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) {
    return;
  }
  Transform* t = &object->transform();
  while (t->parent() != nullptr) {
    t = t->parent();
  }
  t->gameObject().survives_ = true;
}

}  // namespace orb
