/*
 * Keeps the list of live colliders and the queue of those due for a physics sync. Setters, shape
 * changes and transform notices end in `requestSync`, which queues a collider once;
 * `takeFromQueue` clears the mark, so later changes queue it again. The pose methods derive world
 * positions from the transform on each call, so they reflect moves made since the last step.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Rigidbody.h"

namespace orb {
namespace {

std::vector<Collider*>& registry() {
  static std::vector<Collider*> colliders;
  return colliders;
}

std::uint64_t nextSequence = 0;

}  // namespace

Collider::Collider() : sequence_(nextSequence++) {
  registry().push_back(this);
  requestSync();
}

Collider::~Collider() {
  body_.reset();
  if (watching_) {
    transform().unwatch(*this);
  }
  // A queued pointer left behind would dangle at the next step.
  if (queued_) {
    std::erase(syncQueue(), this);
  }
  std::erase(registry(), this);
}

const std::vector<Collider*>& Collider::all() {
  return registry();
}

std::vector<Collider*>& Collider::syncQueue() {
  static std::vector<Collider*> queue;
  return queue;
}

void Collider::requestSync() {
  if (!queued_) {
    queued_ = true;
    syncQueue().push_back(this);
  }
}

void Collider::requestSyncOfAll() {
  for (Collider* c : registry()) {
    c->requestSync();
  }
}

void Collider::takeFromQueue() {
  queued_ = false;
  // Watching starts at the first taking; until then the constructor's request keeps the collider
  // queued.
  if (!watching_) {
    watching_ = true;
    transform().watch(*this);
  }
}

void Collider::setTrigger(bool on) {
  trigger_ = on;
  requestSync();
}

void Collider::setEnabled(bool on) {
  enabled_ = on;
  requestSync();
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  requestSync();
}

void Collider::setFriction(float f) {
  friction_ = std::max(0.0f, f);
  requestSync();
}

void Collider::shapeChanged() {
  // `ColliderBody::syncIn` compares this count with the one its shape was built from.
  ++shapeVersion_;
  requestSync();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The nearest body up the hierarchy. Bodies are few and walls many, so this compares owners
  // instead of searching each object's components (it runs for every collider every step).
  const std::vector<Rigidbody*>& bodies = Rigidbody::all();
  if (bodies.empty()) {
    return nullptr;
  }
  // Starts at the collider's own object and goes outwards, so the nearest body wins; bodies no
  // longer alive are passed over.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    for (Rigidbody* body : bodies) {
      if (body->alive() && &body->gameObject() == &t->gameObject()) {
        return body;
      }
    }
  }
  return nullptr;
}

bool Collider::participates() const {
  return alive() && enabled_ && gameObject().activeInHierarchy();
}

Vec3 Collider::worldCenter() const {
  const Transform& t = transform();
  // With center (0, 1, 0), scale 2 and no rotation the result lies 2 above the object's position.
  return t.position() + t.rotation() * Vec3::scale(center_, t.lossyScale());
}

Collider::Bounds Collider::bounds() const {
  const Transform& t = transform();
  return {worldCenter(), worldExtents(t.rotation(), t.lossyScale())};
}

}  // namespace orb
