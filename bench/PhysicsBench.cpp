// One 0.02 s physics step of a maze-sized world: ~300 static wall boxes and a floor, 60 pickup
// triggers, the heroine walking (a dynamic capsule whose velocity is set every step) and two
// kinematic capsules moved by their transforms. Includes the collider sync and contact diff.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kCells = 14;  // a 14 x 14 maze of 2 m cells
constexpr float kCell = 2.0f;

void box(orb::Vec3 at, orb::Vec3 size, bool trigger) {
  orb::GameObject* go = orb::GameObject::create(trigger ? "Coin" : "Wall");
  go->transform().setPosition(at);
  auto* collider = go->addComponent<orb::BoxCollider>();
  collider->setSize(size);
  collider->setTrigger(trigger);
}

orb::Rigidbody* capsule(orb::Vec3 at, bool kinematic) {
  orb::GameObject* go = orb::GameObject::create(kinematic ? "Queen" : "Heroine");
  go->transform().setPosition(at);
  auto* shape = go->addComponent<orb::CapsuleCollider>();
  shape->setRadius(0.3f);
  shape->setHeight(1.2f);
  shape->setCenter({0, 0.6f, 0});
  shape->setFriction(0);
  auto* body = go->addComponent<orb::Rigidbody>();
  body->setKinematic(kinematic);
  body->setFreezeRotation(true, true, true);
  body->setCanSleep(false);
  return body;
}

// Every cell gets a wall on its west side and every other one on its south side: 300 boxes.
void buildMaze() {
  box({kCells, -0.5f, kCells}, {kCells * kCell, 1, kCells * kCell}, false);
  int walls = 0;
  for (int x = 0; x < kCells + 1; ++x) {
    for (int z = 0; z < kCells + 1 && walls < 300; ++z) {
      box({x * kCell, 1, z * kCell + 1}, {0.2f, 2, kCell}, false);
      ++walls;
      if ((x + z) % 2 == 0 && walls < 300) {
        box({x * kCell + 1, 1, z * kCell}, {kCell, 2, 0.2f}, false);
        ++walls;
      }
    }
  }
  for (int i = 0; i < 60; ++i) {
    box({(i % kCells) * kCell + 1, 0.5f, (i / kCells) * kCell + 1}, {0.4f, 0.4f, 0.4f}, true);
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  orb::Host host;
  orb::PhysicsWorld world;
  buildMaze();
  orb::Rigidbody* heroine = capsule({1, 0, 1}, false);
  orb::Rigidbody* queen = capsule({5, 0, 1}, true);
  orb::Rigidbody* cat = capsule({1, 0, 3}, true);
  world.step(0.02);
  int n = 0;
  for (auto _ : state) {
    // Back and forth across the first cells, through coins and into walls.
    const float dir = (n++ / 100) % 2 == 0 ? 1.0f : -1.0f;
    const orb::Vec3 v = heroine->velocity();
    heroine->setVelocity({2 * dir, v.y, 1 * dir});
    queen->transform().translate({0, 0, 0.04f * dir});
    cat->transform().translate({0.04f * dir, 0, 0});
    world.step(0.02);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
