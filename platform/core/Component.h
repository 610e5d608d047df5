#pragma once

#include "platform/core/Object.h"

namespace orb {

class GameObject;
class Transform;

// Something attached to a game object. Made only by `GameObject::addComponent`; destroyed with its
// object or by `destroy(component)`.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  // Shortcut to the object's component of type `T`. `Owner` only defers the lookup to the
  // caller, so a caller without "platform/core/GameObject.h" fails to compile instead of
  // linking by luck.
  template <class T, class Owner = GameObject>
  T* getComponent() const {
    return static_cast<const Owner*>(owner_)->template getComponent<T>();
  }

 protected:
  // Told when its object turns active or inactive in the hierarchy, before the behaviours'
  // enable or disable hooks (the physics world uses it to pick up or drop a collider).
  virtual void activeInHierarchyChanged() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace orb
