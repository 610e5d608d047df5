#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace orb {
namespace {

Vec3 divide(Vec3 a, Vec3 b) {
  auto safe = [](float x, float d) { return d == 0 ? 0.0f : x / d; };
  return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
  localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * Vec3::scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return divide(rotation().inverse() * (world - position()), lossyScale());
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
  if (parent == parent_ || (parent != nullptr && parent->isChildOf(*this))) {
    return;
  }
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  }
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  owner_.parentChanged();
}

}  // namespace orb
