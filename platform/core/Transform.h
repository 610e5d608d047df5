#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace orb {

class GameObject;

// Something told when a transform's world pose may have changed, so that it can skip the
// transforms that did not move (the physics sync of a collider). It is told once per change
// after it last read the pose: a watcher must read the pose (any world value) after being told.
class TransformWatcher {
 public:
  virtual void worldPoseChanged() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object, relative to its parent (or the world for a
// root). World values compose the parents' translation, rotation and scale (no shear); they are
// computed when first read after a change of this transform or a parent, and kept until the next.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const { return world().position; }
  void setPosition(Vec3 world);
  Quat rotation() const { return world().rotation; }
  void setRotation(Quat world);
  // The product of the scales of this transform and its parents.
  Vec3 lossyScale() const { return world().scale; }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
  // Turns so that forward points at `target` about the y axis.
  void lookAt(Vec3 target) { setRotation(Quat::lookRotation(target - position())); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Reparents; with `keepWorld` the world position and rotation stay as they were. Null makes
  // this a root. A parent inside this transform's own subtree is refused.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(std::string_view childName) const;
  bool isChildOf(const Transform& ancestor) const;

  // `watcher` is told of world pose changes of this transform (a parent's included) until
  // `unwatch`; it must unwatch before it or this transform goes.
  void watch(TransformWatcher& watcher);
  void unwatch(TransformWatcher& watcher);

 private:
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  const WorldPose& world() const;
  // This transform's world pose and its children's are out of date.
  void invalidate();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_ = Quat::identity();
  Vec3 localScale_ = Vec3::one();
  // A stale transform has stale children: a child's pose is computed from its parent's.
  mutable bool stale_ = true;
  mutable WorldPose world_{};
  std::vector<TransformWatcher*> watchers_;
};

}  // namespace orb
