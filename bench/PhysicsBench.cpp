// One 0.02 s physics step of a maze-sized world: ~300 static wall boxes and a floor, 60 pickup
// triggers, the heroine walking (a dynamic capsule whose velocity is set every step) and two
// kinematic capsules moved by their transforms. BM_PhysicsStep includes the collider sync and
// the contact diff; BM_PhysicsStepFloor is its floor: the same world and moves written directly
// on Bullet (same shapes, filters and sleeping statics), with nothing but the step and the pose
// read back.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kCells = 14;  // a 14 x 14 maze of 2 m cells
constexpr float kCell = 2.0f;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.2f;

using BoxSink = std::function<void(orb::Vec3 at, orb::Vec3 size, bool trigger)>;

// Every cell gets a wall on its west side and every other one on its south side: 300 boxes.
void layMaze(const BoxSink& box) {
  // Centred at 14, half of 14 cells times 2 m, and 1 m thick about y = -0.5, so the floor's top is
  // at y = 0, where the walls and characters stand.
  box({kCells, -0.5f, kCells}, {kCells * kCell, 1, kCells * kCell}, false);
  int walls = 0;
  for (int x = 0; x < kCells + 1; ++x) {
    // Columns 0 to 12 yield 293 walls, so the cap of 300 falls in column 13 at z = 4 and nothing
    // is laid beyond it.
    for (int z = 0; z < kCells + 1 && walls < 300; ++z) {
      box({x * kCell, 1, z * kCell + 1}, {0.2f, 2, kCell}, false);
      ++walls;
      // The count is tested again because the wall just added may have been number 300.
      if ((x + z) % 2 == 0 && walls < 300) {
        box({x * kCell + 1, 1, z * kCell}, {kCell, 2, 0.2f}, false);
        ++walls;
      }
    }
  }
  // Coins fill cells along x first: 56 make four full rows and the last 4 begin a fifth. Coins 0,
  // 2 and 14 lie where the heroine, the Queen and the cat start, so the triggers are overlapped
  // from the first step.
  for (int i = 0; i < 60; ++i) {
    box({(i % kCells) * kCell + 1, 0.5f, (i / kCells) * kCell + 1}, {0.4f, 0.4f, 0.4f}, true);
  }
}

// Back and forth across the first cells, through coins and into walls.
float directionAt(int step) {
  // Steps 0 to 99 give 1 and steps 100 to 199 give -1: two seconds each way at 0.02 s a step.
  return (step / 100) % 2 == 0 ? 1.0f : -1.0f;
}

void engineBox(orb::Vec3 at, orb::Vec3 size, bool trigger) {
  orb::GameObject* go = orb::GameObject::create(trigger ? "Coin" : "Wall");
  go->transform().setPosition(at);
  auto* collider = go->addComponent<orb::BoxCollider>();
  collider->setSize(size);
  collider->setTrigger(trigger);
}

orb::Rigidbody* engineCapsule(orb::Vec3 at, bool kinematic) {
  orb::GameObject* go = orb::GameObject::create(kinematic ? "Queen" : "Heroine");
  go->transform().setPosition(at);
  auto* shape = go->addComponent<orb::CapsuleCollider>();
  shape->setRadius(kRadius);
  shape->setHeight(kHeight);
  // Raises the shape by half its height, so that the object's position is the capsule's lowest
  // point, as the feet argument of RawWorld::addCapsule is.
  shape->setCenter({0, kHeight / 2, 0});
  shape->setFriction(0);
  auto* body = go->addComponent<orb::Rigidbody>();
  body->setKinematic(kinematic);
  body->setFreezeRotation(true, true, true);
  body->setCanSleep(false);
  return body;
}

void BM_PhysicsStep(benchmark::State& state) {
  orb::Host host;
  orb::PhysicsWorld world;
  layMaze(engineBox);
  orb::Rigidbody* heroine = engineCapsule({1, 0, 1}, false);
  orb::Rigidbody* queen = engineCapsule({5, 0, 1}, true);
  orb::Rigidbody* cat = engineCapsule({1, 0, 3}, true);
  // The first step over the newly made world is kept out of the timing.
  world.step(kStep);
  int n = 0;
  for (auto _ : state) {
    const float dir = directionAt(n++);
    const orb::Vec3 v = heroine->velocity();
    // Only the horizontal part is replaced, as contacts with walls may have changed it; y is
    // carried over so that falling and resting on the floor stay with the physics.
    heroine->setVelocity({2 * dir, v.y, 1 * dir});
    // 0.04 m in a 0.02 s step is 2 m/s, so a run of 100 steps carries her 4 m before she turns
    // back.
    queen->transform().translate({0, 0, 0.04f * dir});
    cat->transform().translate({0.04f * dir, 0, 0});
    world.step(kStep);
  }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same world owned directly: what a hand-written loop over Bullet costs.
class RawWorld {
 public:
  RawWorld() {
    // Statics never move: out of Bullet's per-step bounds update, as in the engine's world.
    world_.setForceUpdateAllAabbs(false);
    layMaze([this](orb::Vec3 at, orb::Vec3 size, bool trigger) { addBox(at, size, trigger); });
    heroine_ = addCapsule({1, 0, 1}, false);
    queen_ = addCapsule({5, 0, 1}, true);
    cat_ = addCapsule({1, 0, 3}, true);
  }
  ~RawWorld() {
    // The objects are destroyed before world_, which keeps plain pointers to them, so they are
    // taken out first. Removal fills the gap with the last entry, so going backwards visits each
    // one once.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
  }
  RawWorld(const RawWorld&) = delete;
  RawWorld& operator=(const RawWorld&) = delete;

  void step(float dir) {
    const btVector3 v = heroine_->getLinearVelocity();
    heroine_->setLinearVelocity(btVector3(2 * dir, v.y(), 1 * dir));
    moveKinematic(*queen_, btVector3(0, 0, 0.04f * dir));
    moveKinematic(*cat_, btVector3(0.04f * dir, 0, 0));
    // With the elapsed time equal to the fixed step and one substep allowed, each call advances
    // the world by 0.02 s without interpolating.
    world_.stepSimulation(kStep, 1, kStep);
    feet_ = heroine_->getWorldTransform().getOrigin();
  }
  const btVector3& feet() const { return feet_; }

 private:
  static btTransform at(orb::Vec3 p) {
    return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
  }

  void addBox(orb::Vec3 center, orb::Vec3 size, bool trigger) {
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    // The margin lies inside the box, so it may not exceed the smallest half-extent, 0.1 for a
    // wall; beyond that the inner core would have a negative size.
    shape->setMargin(std::min({shape->getMargin(), size.x / 2, size.y / 2, size.z / 2}));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(at(center));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Bounds updates limited to active objects skip this one. Its box in the broadphase is worked
    // out when it is added, hence the transform is set before that.
    object->setActivationState(ISLAND_SLEEPING);
    const int group = trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
    // A pair forms only if each side's mask accepts the other's group. Walls therefore meet the
    // heroine alone, while coins meet her and the two kinematic capsules; those pass through walls
    // and each other.
    const int mask = trigger ? btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter
                             : btBroadphaseProxy::DefaultFilter;
    world_.addCollisionObject(object.get(), group, mask);
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }

  btRigidBody* addCapsule(orb::Vec3 feet, bool kinematic) {
    // Bullet's capsule height leaves out the round caps: 1.2 - 2 * 0.3 = 0.6.
    auto shape = std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius);
    const btTransform pose = at({feet.x, feet.y + kHeight / 2, feet.z});
    auto motion = std::make_unique<btDefaultMotionState>(pose);
    const btScalar mass = kinematic ? 0 : 1;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
      shape->calculateLocalInertia(mass, inertia);
    }
    // A kinematic body is driven through its motion state; the dynamic one has none, starts from
    // m_startWorldTransform and is read back from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, kinematic ? motion.get() : nullptr,
                                                  shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0;
    auto body = std::make_unique<btRigidBody>(info);
    // Set before the body is added: Bullet puts a zero-mass body to sleep on adding unless this
    // state is in force, and a sleeping kinematic body's motion state is not read.
    body->setActivationState(DISABLE_DEACTIVATION);
    btRigidBody* raw = body.get();
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      world_.addRigidBody(raw, btBroadphaseProxy::KinematicFilter,
                          btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
    } else {
      body->setAngularFactor(btVector3(0, 0, 0));
      body->setDamping(0, 0.05f);
      world_.addRigidBody(raw, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    shapes_.push_back(std::move(shape));
    motions_.push_back(std::move(motion));
    objects_.push_back(std::move(body));
    return raw;
  }

  // Changes the motion state alone; the body takes up the new pose in the next stepSimulation,
  // which also derives its velocity from the distance moved.
  static void moveKinematic(btRigidBody& body, const btVector3& by) {
    btTransform pose;
    body.getMotionState()->getWorldTransform(pose);
    pose.setOrigin(pose.getOrigin() + by);
    body.getMotionState()->setWorldTransform(pose);
  }

  // world_ is given the addresses of the four members above it, so they must be declared first, to
  // be built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  // Bodies point to their shapes and motion states without owning them. Members are destroyed in
  // reverse order, so objects_ must stay below both lists.
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btMotionState>> motions_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  btRigidBody* heroine_ = nullptr;
  btRigidBody* queen_ = nullptr;
  btRigidBody* cat_ = nullptr;
  // The origin of the heroine's body after the last step, which is the capsule's centre, 0.6 m
  // above its lowest point.
  btVector3 feet_{0, 0, 0};
};

void BM_PhysicsStepFloor(benchmark::State& state) {
  RawWorld world;
  world.step(directionAt(0));
  int n = 0;
  for (auto _ : state) {
    world.step(directionAt(n++));
    // Makes the pose read back count as used, so the compiler cannot drop it.
    benchmark::DoNotOptimize(world.feet());
  }
}
BENCHMARK(BM_PhysicsStepFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
