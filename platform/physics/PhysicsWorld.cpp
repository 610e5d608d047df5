#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/BulletMath.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Host.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Rigidbody.h"

namespace orb {
namespace {

const ColliderBody* bodyOf(const btCollisionObject* object) {
  return static_cast<const ColliderBody*>(object->getUserPointer());
}

// Keeps the colliders of one rigid body (or one object) from touching each other.
struct OwnerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
      return false;
    }
    const ColliderBody* first = bodyOf(static_cast<btCollisionObject*>(a->m_clientObject));
    const ColliderBody* second = bodyOf(static_cast<btCollisionObject*>(b->m_clientObject));
    return first == nullptr || second == nullptr || first->owner() != second->owner();
  }
};

// The closest hit on a solid collider that the ray does not start inside.
struct ClosestFromOutside : btCollisionWorld::ClosestRayResultCallback {
  ClosestFromOutside(const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->hasContactResponse();
  }

  // NOTE: the exact test runs only for a hit, since it costs more than the cast when the ray
  // starts deep inside (the object's own capsule); outside an object's bounds it is not needed.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const btCollisionObject* object = result.m_collisionObject;
    if (startsInBounds(*object)) {
      const auto* shape = static_cast<const btConvexShape*>(object->getCollisionShape());
      btGjkEpaSolver2::sResults ignored;
      if (btGjkEpaSolver2::SignedDistance(m_rayFromWorld, 0, shape, object->getWorldTransform(),
                                          ignored) < 0) {
        return m_closestHitFraction;
      }
    }
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  bool startsInBounds(const btCollisionObject& object) const {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
      return true;
    }
    const btVector3& p = m_rayFromWorld;
    const btVector3& low = proxy->m_aabbMin;
    const btVector3& high = proxy->m_aabbMax;
    return p.x() >= low.x() && p.y() >= low.y() && p.z() >= low.z() && p.x() <= high.x() &&
           p.y() <= high.y() && p.z() <= high.z();
  }
};

// Length of a ray's first stretch (metres): about a maze cell, where most rays end.
constexpr float kFirstStretch = 2.0f;
// How far each further stretch reaches back over the last one (metres). NOTE: Bullet misses a
// face closer to a ray's start than a few centimetres, so the overlap is more than that.
constexpr float kStretchOverlap = 0.1f;

// How far apart two touching colliders may drift before they count as parted (metres).
constexpr btScalar kKeepTouching = 0.01f;

}  // namespace

struct PhysicsWorld::Contact {
  std::uint64_t first = 0;  // the lower serial of the pair
  std::uint64_t second = 0;
  const ColliderBody* a = nullptr;  // Bullet's body 0
  const ColliderBody* b = nullptr;
  Vec3 point{};
  Vec3 normalOnB{};  // points from b towards a

  bool operator<(const Contact& other) const {
    return first != other.first ? first < other.first : second < other.second;
  }
  bool samePair(const Contact& other) const {
    return first == other.first && second == other.second;
  }
};

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  OwnerFilter filter;
  std::uint64_t nextSerial = 1;
  std::vector<Contact> touching;  // pairs touching after the last step, sorted
  std::vector<Contact> current;
  std::vector<Contact> started;
  std::vector<Collider*> syncing;  // the colliders of this step, in creation order
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
  bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
  // Static colliders refresh their bounds themselves when they move (ColliderBody::place).
  bullet_->world.setForceUpdateAllAabbs(false);
  bullet_->world.setGravity(toBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : Collider::all()) {
    if (c->body_ != nullptr && &c->body_->world() == &bullet_->world) {
      c->body_.reset();
      c->requestSync();  // free to join another world
    }
  }
}

void PhysicsWorld::attach(Host& host) {
  host.stages().physics = [this](double seconds) { step(seconds); };
}

void PhysicsWorld::setGravity(Vec3 g) {
  gravity_ = g;
  bullet_->world.setGravity(toBullet(g));
}

std::size_t PhysicsWorld::objectCount() const {
  return static_cast<std::size_t>(bullet_->world.getNumCollisionObjects());
}

std::size_t PhysicsWorld::syncedLastStep() const {
  return bullet_->syncing.size();
}

void PhysicsWorld::step(double seconds) {
  syncColliders();
  const auto dt = static_cast<btScalar>(seconds);
  // NOTE: with the default 1/60 s internal step Bullet drops a substep on about one call in five
  // at 0.02 s; one substep of exactly the host's step keeps them in lockstep.
  bullet_->world.stepSimulation(dt, 1, dt);
  writeBack();
  deliverContacts();
}

void PhysicsWorld::syncColliders() {
  Bullet& b = *bullet_;
  std::vector<Collider*>& queue = Collider::syncQueue();
  b.syncing.swap(queue);
  queue.clear();
  // In creation order, as a walk over every collider would meet them.
  std::sort(b.syncing.begin(), b.syncing.end(),
            [](const Collider* x, const Collider* y) { return x->sequence_ < y->sequence_; });
  for (Collider* c : b.syncing) {
    c->takeFromQueue();
    if (!sync(*c)) {
      c->requestSync();
    }
  }
}

bool PhysicsWorld::sync(Collider& c) {
  btDiscreteDynamicsWorld& world = bullet_->world;
  if (c.body_ != nullptr && &c.body_->world() != &world) {
    return false;  // another world's: left for it
  }
  if (!c.participates()) {
    c.body_.reset();
    return true;
  }
  Rigidbody* rigidbody = nullptr;
  const BodyKind kind = ColliderBody::kindFor(c, rigidbody);
  if (c.body_ != nullptr && !c.body_->serves(kind, rigidbody)) {
    c.body_.reset();
  }
  if (c.body_ == nullptr) {
    c.body_ = std::make_unique<ColliderBody>(c, world, kind, rigidbody, bullet_->nextSerial++);
  } else {
    c.body_->syncIn();
  }
  // Bodies move themselves and take their settings each step; a static collider waits for news.
  return kind == BodyKind::Static;
}

void PhysicsWorld::writeBack() {
  for (Collider* c : bullet_->syncing) {
    if (c->body_ != nullptr && &c->body_->world() == &bullet_->world) {
      c->body_->writeBack();
    }
  }
}

void PhysicsWorld::deliverContacts() {
  Bullet& b = *bullet_;
  b.current.clear();
  const int manifolds = b.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = b.dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* deepest = nullptr;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (deepest == nullptr || point.getDistance() < deepest->getDistance()) {
        deepest = &point;
      }
    }
    const ColliderBody* a = bodyOf(m->getBody0());
    const ColliderBody* c = bodyOf(m->getBody1());
    if (deepest == nullptr || a == nullptr || c == nullptr) {
      continue;
    }
    Contact contact{
        std::min(a->serial(), c->serial()),         std::max(a->serial(), c->serial()),   a, c,
        fromBullet(deepest->getPositionWorldOnB()), fromBullet(deepest->m_normalWorldOnB)};
    // NOTE: a body sliding on a floor rests at a distance of about 0, now just above, now just
    // below; a pair touching already stays touching until it parts by kKeepTouching.
    const bool wasTouching = std::binary_search(b.touching.begin(), b.touching.end(), contact);
    if (deepest->getDistance() <= (wasTouching ? kKeepTouching : 0)) {
      b.current.push_back(contact);
    }
  }
  std::sort(b.current.begin(), b.current.end());
  b.current.erase(std::unique(b.current.begin(), b.current.end(),
                              [](const Contact& x, const Contact& y) { return x.samePair(y); }),
                  b.current.end());
  b.started.clear();
  std::set_difference(b.current.begin(), b.current.end(), b.touching.begin(), b.touching.end(),
                      std::back_inserter(b.started));
  b.touching.swap(b.current);
  for (const Contact& contact : b.started) {
    deliver(contact);
  }
}

void PhysicsWorld::deliver(const Contact& contact) {
  Collider& first = contact.a->collider();
  Collider& second = contact.b->collider();
  GameObject& one = first.gameObject();
  GameObject& other = second.gameObject();
  World& world = World::current();
  if (first.isTrigger() || second.isTrigger()) {
    world.deliverTriggerEnter(one, other);
    if (other.alive()) {
      world.deliverTriggerEnter(other, one);
    }
    return;
  }
  const Vec3 relative = contact.a->velocityBeforeStep() - contact.b->velocityBeforeStep();
  world.deliverCollisionEnter(one, {&other, contact.point, contact.normalOnB, relative});
  if (other.alive()) {
    world.deliverCollisionEnter(other, {&one, contact.point, -contact.normalOnB, -relative});
  }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const {
  const Vec3 unit = direction.normalized();
  if (unit == Vec3{} || !(maxDistance > 0)) {
    return false;
  }
  // An unbounded ray ends where it leaves everything in the world.
  btVector3 low;
  btVector3 high;
  bullet_->broadphase.getBroadphaseAabb(low, high);
  const btVector3 from = toBullet(origin);
  btVector3 farthest = (from - low).absolute();
  farthest.setMax((from - high).absolute());
  const float length = std::min(maxDistance, farthest.length() + 1);
  // NOTE: Bullet visits every collider whose bounds the whole ray crosses, however near the first
  // hit is; stretches that double in length stop at the first one with a hit, which is the
  // closest. A collider that holds a stretch's start holds the ray before it, so it was hit there
  // (or the ray starts inside it and never hits it). Each stretch starts a little before the last
  // one ended, so a collider whose face lies at a stretch's very end is met from outside.
  float start = 0;
  for (float stretch = kFirstStretch;; stretch *= 2) {
    const float end = std::min(length, start + stretch);
    if (castStretch(from + toBullet(unit) * start, from + toBullet(unit) * end, hit)) {
      hit.distance = start + hit.distance * (end - start);
      return true;
    }
    if (end >= length) {
      return false;
    }
    start = end - kStretchOverlap;
  }
}

bool PhysicsWorld::castStretch(const btVector3& from, const btVector3& to, RaycastHit& hit) const {
  ClosestFromOutside callback(from, to);
  bullet_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) {
    return false;
  }
  hit.distance = callback.m_closestHitFraction;
  hit.point = fromBullet(callback.m_hitPointWorld);
  hit.normal = fromBullet(callback.m_hitNormalWorld.normalized());
  hit.collider = &bodyOf(callback.m_collisionObject)->collider();
  return true;
}

std::vector<Collider::Bounds> PhysicsWorld::staticBounds() {
  std::vector<Collider::Bounds> found;
  for (const Collider* c : Collider::all()) {
    if (c->participates() && !c->isTrigger() && c->attachedRigidbody() == nullptr) {
      found.push_back(c->bounds());
    }
  }
  return found;
}

}  // namespace orb
