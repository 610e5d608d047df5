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

  // Shortcuts to the object's components.
  template <class T>
  T* getComponent() const;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace orb
