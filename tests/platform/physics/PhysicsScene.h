#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace orb::test {

// Writes down every contact start its object is told about.
class ContactRecorder : public Behaviour {
 public:
  std::vector<std::string> triggers;  // names of the other objects
  std::vector<Collision> collisions;

  int collisionsWith(const std::string& name) const {
    int n = 0;
    for (const Collision& c : collisions) {
      n += c.other != nullptr && c.other->name() == name ? 1 : 0;
    }
    return n;
  }

 protected:
  void onTriggerEnter(GameObject& other) override { triggers.push_back(other.name()); }
  void onCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
};

// A static box of `size` centred on `at`.
inline BoxCollider* staticBox(const std::string& name, Vec3 at, Vec3 size) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(at);
  auto* box = go->addComponent<BoxCollider>();
  box->setSize(size);
  return box;
}

// A 20 x 20 floor whose top is at y = 0.
inline BoxCollider* floorBox() {
  return staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
}

inline BoxCollider* triggerBox(const std::string& name, Vec3 at, Vec3 size) {
  BoxCollider* box = staticBox(name, at, size);
  box->setTrigger(true);
  return box;
}

// A walking capsule like the heroine's: feet at the object's origin, no rotation, no friction.
inline Rigidbody* heroineCapsule(const std::string& name, Vec3 feet, float radius = 0.3f,
                                 float height = 1.2f) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(feet);
  auto* capsule = go->addComponent<CapsuleCollider>();
  capsule->setRadius(radius);
  capsule->setHeight(height);
  capsule->setCenter({0, height / 2, 0});
  capsule->setFriction(0);
  auto* body = go->addComponent<Rigidbody>();
  body->setFreezeRotation(true, true, true);
  body->setCanSleep(false);
  return body;
}

}  // namespace orb::test
