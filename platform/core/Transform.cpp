/*
 * Keeps each world pose as a lazily filled cache over the local values. Setters write a local
 * value and mark the subtree stale; the next world read recomputes, refreshing stale parents
 * first. World setters convert into the parent's space and go through the local setters, so every
 * change reaches the watchers by one path.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace orb {
namespace {

Vec3 divide(Vec3 a, Vec3 b) {
  // An axis scaled to 0 has no inverse; it gives 0 instead of infinity or NaN.
  auto safe = [](float x, float d) { return d == 0 ? 0.0f : x / d; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

const Transform::WorldPose& Transform::world() const {
  if (!stale_) {
    return world_;
  }
  if (parent_ == nullptr) {
    world_ = {localPosition_, localRotation_, localScale_};
  } else {
    const WorldPose& up = parent_->world();
    // With an unrotated parent at x = 10 and scale 2, local x = 3 lands at 10 + 2 * 3 = 16;
    // `inverseTransformPoint` undoes it as (16 - 10) / 2 = 3.
    world_ = {up.position + up.rotation * Vec3::scale(up.scale, localPosition_),
              up.rotation * localRotation_, Vec3::scale(up.scale, localScale_)};
  }
  stale_ = false;
  return world_;
}

void Transform::invalidate() {
  if (stale_) {
    return;
  }
  // Set before the watchers are told, so one that reads the pose in its callback gets the new
  // value.
  stale_ = true;
  for (TransformWatcher* watcher : watchers_) {
    watcher->worldPoseChanged();
  }
  for (Transform* child : children_) {
    child->invalidate();
  }
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  invalidate();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q;
  invalidate();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  invalidate();
}

void Transform::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const WorldPose& w = world();
  return w.position + w.rotation * Vec3::scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const WorldPose& w = this->world();
  return divide(w.rotation.inverse() * (world - w.position), w.scale);
}

void Transform::watch(TransformWatcher& watcher) {
  watchers_.push_back(&watcher);
  world();  // a stale pose tells no one of its next change
}

void Transform::unwatch(TransformWatcher& watcher) {
  std::erase(watchers_, &watcher);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) {
      return true;
    }
  }
  return false;
}

Transform* Transform::find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) {
      return child;
    }
  }
  return nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // A parent inside this subtree would form a cycle, and `world()` and `isChildOf` would never
  // end.
  if (parent == parent_ || (parent != nullptr && parent->isChildOf(*this))) {
    return;
  }
  // Read before the links change, while the old parent still defines the world pose.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  }
  invalidate();
  if (keepWorld) {
    // Only position and rotation are restored; the local scale is kept, so the world scale may
    // change with the new parent.
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  owner_.parentChanged();
}

}  // namespace orb
