/*
 * Keeps one Bullet object in step with one collider. `kindFor` sorts the collider as static,
 * follower, kinematic or dynamic, and the constructor builds shape and object for that kind and
 * adds the object to the world. Around a step, `syncIn` pushes changed scale, settings, friction
 * and pose into Bullet, and `writeBack` returns a dynamic body's pose to the transform. Version
 * numbers and the remembered pose tell `syncIn` what changed. The kind and the trigger flag are
 * fixed for the object's life; `serves` tells whether they still hold.
 */
#include "platform/physics/ColliderBody.h"
#include "platform/physics/BulletMath.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace orb {
namespace {

bool carriesBody(BodyKind kind) {
  return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic;
}

// The first collider taking part on `object` carries its rigid body.
bool isFirstParticipant(const Collider& collider) {
  // Component order decides, so a disabled first collider hands the role to the next one taking
  // part.
  for (const auto& component : collider.gameObject().components()) {
    if (auto* c = dynamic_cast<const Collider*>(component.get());
        c != nullptr && c->participates()) {
      return c == &collider;
    }
  }
  return false;
}

// Collision filter groups. Only pairs that can matter meet: dynamic bodies meet everything,
// kinematic bodies (and the further colliders of a body) meet dynamic bodies and static triggers,
// static colliders meet dynamic bodies only; nothing that cannot move meets its own kind.
int groupOf(BodyKind kind, bool trigger) {
  switch (kind) {
    case BodyKind::Static:
      return trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
    case BodyKind::Dynamic:
      return btBroadphaseProxy::DefaultFilter;
    case BodyKind::Follower:
    case BodyKind::Kinematic:
      break;
  }
  return btBroadphaseProxy::KinematicFilter;
}

// Bullet pairs two objects when each one's group is in the other's mask. A static wall and a
// kinematic body do not meet, as neither mask holds the other's group; a static trigger and a
// kinematic body do.
int maskOf(BodyKind kind, bool trigger) {
  switch (kind) {
    case BodyKind::Static:
      return trigger ? btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter
                     : btBroadphaseProxy::DefaultFilter;
    case BodyKind::Dynamic:
      return btBroadphaseProxy::AllFilter;
    case BodyKind::Follower:
    case BodyKind::Kinematic:
      break;
  }
  return btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger;
}

}  // namespace

ColliderBody::ColliderBody(Collider& collider, btDiscreteDynamicsWorld& world, BodyKind kind,
                           Rigidbody* rigidbody, std::uint64_t serial)
    : collider_(collider),
      world_(world),
      kind_(kind),
      trigger_(collider.isTrigger()),
      rigidbody_(rigidbody),
      serial_(serial) {
  owner_ = rigidbody != nullptr ? static_cast<const void*>(rigidbody)
                                : static_cast<const void*>(&collider.gameObject());
  create(rigidbody);
}

ColliderBody::~ColliderBody() {
  // The object leaves the world before its members are freed, since the world holds plain pointers
  // to it.
  if (btRigidBody* body = rigidBody()) {
    world_.removeRigidBody(body);
  } else {
    world_.removeCollisionObject(object_.get());
  }
  // A follower also knows the rigid body, but `body_` points to the carrier's object, so the
  // comparison keeps a follower from clearing it.
  if (Rigidbody* rb = rigidbody_.get(); rb != nullptr && rb->body_ == object_.get()) {
    // The body's motion outlives its Bullet object (it is taken up again if the collider returns).
    rb->velocity_ = fromBullet(rb->body_->getLinearVelocity());
    rb->angularVelocity_ = fromBullet(rb->body_->getAngularVelocity());
    rb->body_ = nullptr;
  }
}

BodyKind ColliderBody::kindFor(const Collider& collider, Rigidbody*& rigidbody) {
  rigidbody = collider.attachedRigidbody();
  if (rigidbody == nullptr) {
    return BodyKind::Static;
  }
  if (&rigidbody->gameObject() != &collider.gameObject() || !isFirstParticipant(collider)) {
    return BodyKind::Follower;
  }
  return rigidbody->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

bool ColliderBody::serves(BodyKind kind, const Rigidbody* rigidbody) const {
  // The trigger flag chose the collision flags and filter groups in `create`, so a change of it
  // needs a new object.
  return kind == kind_ && rigidbody == rigidbody_.get() && trigger_ == collider_.isTrigger();
}

btTransform ColliderBody::worldTransformOf(const Collider& collider) {
  const Quat q = collider.transform().rotation();
  // The origin is the shape's center, not the object's position; `writeBack` undoes that shift.
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(collider.worldCenter()));
}

btRigidBody* ColliderBody::rigidBody() const {
  return carriesBody(kind_) ? static_cast<btRigidBody*>(object_.get()) : nullptr;
}

void ColliderBody::takePendingMove() {
  Rigidbody* rb = rigidbody_.get();
  // Followers leave the move alone, for the collider that carries the body to take.
  if (rb != nullptr && carriesBody(kind_) && rb->pendingMove_) {
    collider_.transform().setPosition(*rb->pendingMove_);
    rb->pendingMove_.reset();
  }
}

void ColliderBody::create(Rigidbody* rigidbody) {
  takePendingMove();
  scale_ = collider_.transform().lossyScale();
  shapeVersion_ = collider_.shapeVersion_;
  shape_ = collider_.makeShape(scale_);
  const btTransform pose = worldTransformOf(collider_);
  if (carriesBody(kind_)) {
    if (kind_ == BodyKind::Kinematic) {
      // Bullet reads a kinematic body's pose from its motion state at each step and derives its
      // velocity from the change.
      motion_ = std::make_unique<btDefaultMotionState>(pose);
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, motion_.get(), shape_.get());
    info.m_startWorldTransform = pose;
    auto body = std::make_unique<btRigidBody>(info);
    rigidbody->body_ = body.get();
    object_ = std::move(body);
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(pose);
  }
  // Bullet marks new objects static by default, so the mark is cleared and set again by kind.
  int flags = object_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  flags |= kind_ == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : 0;
  flags |= kind_ == BodyKind::Follower || kind_ == BodyKind::Kinematic
               ? btCollisionObject::CF_KINEMATIC_OBJECT
               : 0;
  flags |= trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  object_->setCollisionFlags(flags);
  object_->setUserPointer(this);
  object_->setFriction(collider_.friction());
  if (kind_ == BodyKind::Static) {
    // Never simulated: out of Bullet's per-step bounds update.
    object_->setActivationState(ISLAND_SLEEPING);
  }
  // Settings come before `addRigidBody`, which gives a dynamic body the world's gravity unless the
  // flag against it is already set.
  if (btRigidBody* body = rigidBody()) {
    applySettings();
    if (kind_ == BodyKind::Kinematic) {
      body->setActivationState(DISABLE_DEACTIVATION);
    } else {
      // An impulse stored before the body existed becomes velocity: 6 on a mass of 2 adds 3.
      body->setLinearVelocity(
          toBullet(rigidbody->velocity_ + rigidbody->pendingImpulse_ / rigidbody->mass_));
      body->setAngularVelocity(toBullet(rigidbody->angularVelocity_));
      body->applyCentralForce(toBullet(rigidbody->pendingForce_));
    }
    rigidbody->pendingForce_ = {};
    rigidbody->pendingImpulse_ = {};
    world_.addRigidBody(body, groupOf(kind_, trigger_), maskOf(kind_, trigger_));
  } else {
    world_.addCollisionObject(object_.get(), groupOf(kind_, trigger_), maskOf(kind_, trigger_));
  }
  rememberPose();
}

void ColliderBody::applySettings() {
  btRigidBody* body = rigidBody();
  Rigidbody* rb = rigidbody_.get();
  // Noted before the early return, so `syncIn` does not call again for a kinematic body until the
  // next change.
  settingsVersion_ = rb->settingsVersion_;
  if (kind_ == BodyKind::Kinematic) {
    return;
  }
  btVector3 inertia(0, 0, 0);
  shape_->calculateLocalInertia(rb->mass_, inertia);
  body->setMassProps(rb->mass_, inertia);
  body->updateInertiaTensor();
  body->setAngularFactor(
      btVector3(rb->freeze_[0] ? 0 : 1, rb->freeze_[1] ? 0 : 1, rb->freeze_[2] ? 0 : 1));
  body->setDamping(rb->drag_, 0.05f);
  int flags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  body->setFlags(rb->useGravity_ ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(rb->useGravity_ ? world_.getGravity() : btVector3(0, 0, 0));
  if (!rb->canSleep_) {
    body->setActivationState(DISABLE_DEACTIVATION);
  } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
    // `setActivationState` leaves DISABLE_DEACTIVATION in place, so getting out of that state
    // takes the forced call.
    body->forceActivationState(ACTIVE_TAG);
  }
}

void ColliderBody::rebuildShape() {
  scale_ = collider_.transform().lossyScale();
  shapeVersion_ = collider_.shapeVersion_;
  // The old shape lives until the end of the method, because the object and its cached contacts
  // refer to it until they are changed over.
  std::unique_ptr<btCollisionShape> old = std::move(shape_);
  shape_ = collider_.makeShape(scale_);
  object_->setCollisionShape(shape_.get());
  // Cached contact algorithms belong to the old shape.
  if (btBroadphaseProxy* proxy = object_->getBroadphaseHandle()) {
    world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy,
                                                                           world_.getDispatcher());
  }
  if (rigidBody() != nullptr) {
    applySettings();
  }
  world_.updateSingleAabb(object_.get());
}

void ColliderBody::place(const btTransform& pose) {
  if (kind_ == BodyKind::Kinematic) {
    // Bullet picks this up in the next step, so the body moves there with a velocity instead of
    // jumping.
    motion_->setWorldTransform(pose);
    return;
  }
  object_->setWorldTransform(pose);
  if (btRigidBody* body = rigidBody()) {
    body->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise stay put at the new place, even in mid-air.
    body->activate();
  }
  world_.updateSingleAabb(object_.get());
}

void ColliderBody::rememberPose() {
  const Transform& t = collider_.transform();
  position_ = t.position();
  rotation_ = t.rotation();
  center_ = collider_.center();
}

void ColliderBody::syncIn() {
  // Comes first so that the comparison of positions below sees the move.
  takePendingMove();
  const Transform& t = collider_.transform();
  Rigidbody* rb = rigidbody_.get();
  if (t.lossyScale() != scale_ || collider_.shapeVersion_ != shapeVersion_) {
    rebuildShape();
  }
  if (rb != nullptr && carriesBody(kind_) && rb->settingsVersion_ != settingsVersion_) {
    applySettings();
  }
  if (object_->getFriction() != collider_.friction()) {
    object_->setFriction(collider_.friction());
  }
  // Exact comparison works because `rememberPose` stored what the transform itself returned, so a
  // pose written by `writeBack` does not read as a move.
  if (t.position() != position_ || t.rotation() != rotation_ || collider_.center() != center_) {
    place(worldTransformOf(collider_));
    rememberPose();
  }
  if (btRigidBody* body = rigidBody()) {
    velocityBeforeStep_ = fromBullet(body->getLinearVelocity());
  }
}

void ColliderBody::writeBack() {
  if (kind_ != BodyKind::Dynamic) {
    return;
  }
  const btTransform& pose = object_->getWorldTransform();
  const btQuaternion r = pose.getRotation();
  const Quat rotation{r.x(), r.y(), r.z(), r.w()};
  Transform& t = collider_.transform();
  // Uses the new rotation: center (0, 1, 0), scale 2, no rotation and an origin at y 5 put the
  // object at y 3.
  const Vec3 offset = rotation * Vec3::scale(collider_.center(), t.lossyScale());
  t.setRotation(rotation);
  t.setPosition(fromBullet(pose.getOrigin()) - offset);
  rememberPose();
  // Rays between steps see where the body is now, not where the step began.
  world_.updateSingleAabb(object_.get());
}

}  // namespace orb
