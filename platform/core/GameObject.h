#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace orb {

class Behaviour;
class GameObject;
class World;

void dontDestroyOnLoad(GameObject* object);

// Whether a new object starts active. An object made inactive gets its components' awake hooks
// only when it is first activated.
enum class Activation { Active, Inactive };

// A named, tagged object in the current scene with a transform and components. Objects belong to
// the host's world; they are made by `create` and removed by `destroy` at the end of the frame.
class GameObject final : public Object {
 public:
  // Makes an object in the current scene; `parent` places it under another object.
  static GameObject* create(std::string name = "GameObject",
                            Activation activation = Activation::Active,
                            Transform* parent = nullptr);

  // Active objects only, in creation order.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs awake (first time) and onEnable of the components of this object and its
  // active children; deactivating runs onDisable and stops their timed steps.
  void setActive(bool active);

  // Marked objects (with their children) survive scene loads.
  bool survivesSceneLoads() const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->alive()) {
        return t;
      }
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->alive()) {
        found.push_back(t);
      }
    }
    return found;
  }

  // This object's component, else the first one found depth-first among its children; inactive
  // children are searched only with `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (T* own = getComponent<T>()) {
      return own;
    }
    for (Transform* child : transform_.children()) {
      GameObject& go = child->gameObject();
      if (includeInactive || go.activeInHierarchy()) {
        if (T* found = go.getComponentInChildren<T>(includeInactive)) {
          return found;
        }
      }
    }
    return nullptr;
  }

  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().getComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject(std::string name, World& world);
  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend void dontDestroyOnLoad(GameObject* object);
  void attach(std::unique_ptr<Component> component);
  void parentChanged();
  void refreshActiveInHierarchy();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survives_ = false;
  bool pendingDestroy_ = false;
};

// Destroys the object (with its children) or component at the end of this frame, or at the end
// of the first frame at least `delaySeconds` of scaled time later. Null is ignored.
void destroy(GameObject* object, double delaySeconds = 0);
void destroy(Component* component, double delaySeconds = 0);
// Keeps the root of `object` alive across scene loads.
void dontDestroyOnLoad(GameObject* object);

}  // namespace orb
