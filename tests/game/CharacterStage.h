#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestHost.h"

// A headless host (with its physics world) and helpers to build small mazes from boxes: a 20 m
// square floor whose top is at y = 0, walls, navigation surfaces, capsule bodies and the
// "Movement" joystick. Kept as a plain class so a test can build several fresh stages in turn.
class CharacterStage {
 public:
  CharacterStage() { box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

  // A solid static box: a wall or a floor.
  orb::GameObject* box(const std::string& name, orb::Vec3 center, orb::Vec3 size) {
    orb::GameObject* object = orb::GameObject::create(name);
    object->transform().setPosition(center);
    object->addComponent<orb::BoxCollider>()->setSize(size);
    return object;
  }

  // A wall 2 m high standing on the floor, from `from` to `to` along x or z (0.2 m thick).
  orb::GameObject* wall(orb::Vec3 from, orb::Vec3 to) {
    const orb::Vec3 mid = (from + to) * 0.5f;
    const float dx = std::abs(to.x - from.x);
    const float dz = std::abs(to.z - from.z);
    return box("Wall", {mid.x, 1, mid.z}, {std::max(dx, 0.2f), 2, std::max(dz, 0.2f)});
  }

  // A navigation surface for `agentType`, built now from the static boxes.
  orb::NavMeshSurface* surface(int agentType, float agentRadius) {
    auto* built = orb::GameObject::create("Surface")->addComponent<orb::NavMeshSurface>();
    built->setAgentTypeId(agentType);
    built->setAgentRadius(agentRadius);
    built->setAgentHeight(1.6f);
    built->buildNavMesh();
    return built;
  }

  // A kinematic capsule standing with its feet on the floor at (x, z), facing +z.
  orb::GameObject* body(const std::string& name, const std::string& tag, float x, float z,
                        float radius = 0.3f, float height = 1.6f) {
    orb::GameObject* object = orb::GameObject::create(name);
    object->setTag(tag);
    object->transform().setPosition({x, height / 2, z});
    auto* capsule = object->addComponent<orb::CapsuleCollider>();
    capsule->setRadius(radius);
    capsule->setHeight(height);
    object->addComponent<orb::Rigidbody>()->setKinematic(true);
    return object;
  }

  // An empty marker at (x, y, z).
  orb::GameObject* marker(const std::string& name, orb::Vec3 at) {
    orb::GameObject* object = orb::GameObject::create(name);
    object->transform().setPosition(at);
    return object;
  }

  orb::Joystick* joystick() {
    return orb::GameObject::create("Movement")->addComponent<orb::Joystick>();
  }

  // Runs the physics world in its physics stage.
  orb::test::TestHost host;
};

// Horizontal distance, for comparing positions that navigation may have moved up or down.
inline float flatDistance(orb::Vec3 a, orb::Vec3 b) {
  return orb::Vec3{a.x - b.x, 0, a.z - b.z}.length();
}
