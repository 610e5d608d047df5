/*
 * Copies a loaded level's collision and navigation state out of the engine, then advances it with
 * direct Bullet and Detour calls. Construction needs the level's objects to exist already, since
 * it looks up the heroine, the Queen and the cat and places both walkers on their meshes. Each
 * frame runs the physics steps due, then the Queen's decisions, then the cat's. The walkers move
 * along their corridors first; their kinematic bodies catch up at the next physics step.
 */
#pragma once

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/NPCFollowing.h"
#include "game/NPCQueen.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// The library floor of a running level frame: the level as it stands in the engine (its
// colliders' shapes and poses, its built navigation meshes, the Queen's patrol and the cat's
// first anchor) taken into a Bullet world and Detour corridors owned directly, and one frame's
// work done on them by hand: the physics steps due, the heroine's velocity, the Queen's bounded
// forward ray, path test and walk, the cat's forward ray, path test, replanning and walk.
class LevelFloor {
 public:
  LevelFloor() {
    // Bullet then refreshes the bounding boxes of active objects only, which spares the level's
    // static objects, added asleep, at each step.
    world_.setForceUpdateAllAabbs(false);
    for (orb::Collider* c : orb::Collider::all()) {
      if (c->participates()) {
        take(*c);
      }
    }
    auto* queen = orb::GameObject::findWithTag("reina")->getComponent<NPCQueen>();
    for (const orb::Ref<orb::GameObject>& point : queen->controlPoints) {
      patrol_.push_back(point->transform().position());
    }
    detection_ = queen->detectionDistance;
    queen_.nav = orb::NavMeshSurface::forAgentType(queen->agent->agentTypeId())->data();
    // The Queen, the cat and the heroine each need a participating collider on their own object
    // with a rigidbody attached: bodyOf gives null otherwise, and the code below dereferences the
    // result.
    queen_.body = bodyOf(queen->gameObject());
    auto* cat = orb::GameObject::find("Cat")->getComponent<NPCFollowing>();
    anchor_ = cat->PositionPlayer->transform().localPosition();
    cat_.nav = orb::NavMeshSurface::forAgentType(cat->agent->agentTypeId())->data();
    cat_.body = bodyOf(cat->gameObject());
    heroine_ = bodyOf(*orb::GameObject::findWithTag("mirela"));
    btVector3 low;
    btVector3 high;
    broadphase_.getBroadphaseAabb(low, high);
    // The diagonal of the box around everything in the world, so the cat's ray can cross the whole
    // level from any place in it.
    reach_ = (high - low).length();
    place(queen_, feetOf(*queen_.body));
    place(cat_, feetOf(*cat_.body));
    planTo(queen_, patrol_.front());
  }
  ~LevelFloor() {
    // The objects and shapes are declared after the world and so are destroyed before it; without
    // this loop the world would be left with dangling pointers. Going backwards keeps the
    // remaining indices valid as entries are removed.
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }
  }
  LevelFloor(const LevelFloor&) = delete;
  LevelFloor& operator=(const LevelFloor&) = delete;

  // One 60 Hz frame with the heroine pushed along `stick` (world x and z).
  void frame(orb::Vec2 stick) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr float kStep = 0.02f;
    due_ += kFrame;
    // Frames of 1/60 s feed steps of 0.02 s: the first frame has about 0.0167 due and runs none,
    // the second has 0.0333, runs one and carries 0.0133 over. On average that is five steps for
    // six frames.
    for (; due_ >= kStep; due_ -= kStep) {
      const btVector3 v = heroine_->getLinearVelocity();
      // Only the horizontal velocity is replaced; the vertical part is kept so that gravity and
      // contacts still act on her.
      heroine_->setLinearVelocity(btVector3(stick.x * kRun, v.y(), stick.y * kRun));
      heroine_->activate();
      moveKinematic(queen_);
      moveKinematic(cat_);
      // due_ already does the accumulating, so Bullet is asked for a single substep of exactly
      // this length.
      world_.stepSimulation(kStep, 1, kStep);
    }
    heroineAt_ = feetOf(*heroine_);
    queenFrame(kFrame);
    catFrame(kFrame);
  }

  float queenTravelled() const { return queen_.travelled; }

 private:
  static constexpr float kRun = 4;  // the heroine's motor speed (metres per second)
  static constexpr int kCorners = 4;
  static constexpr int kMaxPolys = orb::NavMeshData::kMaxPathPolygons;

  struct Walker {
    std::shared_ptr<orb::NavMeshData> nav;
    btRigidBody* body = nullptr;
    dtPathCorridor corridor;
    // Points to the next corner and is not of unit length; ray normalises it, so callers test for
    // zero first.
    btVector3 heading{0, 0, 1};
    btVector3 feetOffset{0, 0, 0};  // body origin minus feet
    float speed = NPCQueen::kPatrolSpeed;
    float remaining = 0;
    float travelled = 0;
  };

  static btVector3 toBt(orb::Vec3 v) { return {v.x, v.y, v.z}; }
  static orb::Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

  btVector3 feetOf(const btRigidBody& body) const {
    // A body's origin is the centre of its bounds, so the feet lie half the height below it. Only
    // bodies recorded by take have a height; at() throws for others.
    return body.getWorldTransform().getOrigin() - btVector3(0, heights_.at(&body) / 2, 0);
  }

  btRigidBody* bodyOf(const orb::GameObject& go) const {
    for (const auto& [collider, body] : bodies_) {
      if (&collider->gameObject() == &go) {
        return body;
      }
    }
    return nullptr;
  }

  void take(orb::Collider& c) {
    const orb::Collider::Bounds b = c.bounds();
    std::unique_ptr<btCollisionShape> shape;
    float height = 2 * b.extents.y;
    // Bullet's capsule height leaves out the two round caps: a capsule 1.8 high with radius 0.3
    // gets 1.8 - 0.6 = 1.2. The clamp covers one no taller than its diameter.
    if (dynamic_cast<orb::CapsuleCollider*>(&c) != nullptr) {
      // Upright capsules: their bounds give the scaled radius and height.
      shape =
          std::make_unique<btCapsuleShape>(b.extents.x, std::max(0.0f, height - 2 * b.extents.x));
    } else {
      shape = std::make_unique<btBoxShape>(toBt(b.extents));
    }
    // The shapes are built from the bounds, so no rotation is applied on top of them.
    const btTransform pose(btQuaternion::getIdentity(), toBt(b.center));
    orb::Rigidbody* rb = c.attachedRigidbody();
    if (rb == nullptr) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(pose);
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      object->setActivationState(ISLAND_SLEEPING);
      // Bullet pairs two objects only if each one's mask accepts the other's group. Static objects
      // accept just the default group, so the heroine collides with them while the kinematic
      // walkers do not; triggers accept both.
      world_.addCollisionObject(
          object.get(),
          c.isTrigger() ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter,
          c.isTrigger() ? btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter
                        : btBroadphaseProxy::DefaultFilter);
      objects_.push_back(std::move(object));
    } else {
      const bool kinematic = rb->isKinematic();
      auto motion = std::make_unique<btDefaultMotionState>(pose);
      btVector3 inertia(0, 0, 0);
      // Zero mass is what Bullet requires of a kinematic body. A dynamic body gets no motion state
      // and takes its start pose from the field set below.
      btRigidBody::btRigidBodyConstructionInfo info(
          kinematic ? 0 : 1, kinematic ? motion.get() : nullptr, shape.get(), inertia);
      info.m_startWorldTransform = pose;
      info.m_friction = c.friction();
      auto body = std::make_unique<btRigidBody>(info);
      // A sleeping body would stop following its motion state or velocity, so these never sleep.
      // The zero angular factor next keeps them upright.
      body->setActivationState(DISABLE_DEACTIVATION);
      body->setAngularFactor(btVector3(0, 0, 0));
      if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        world_.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                            btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
      } else {
        world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
      }
      heights_[body.get()] = height;
      bodies_.push_back({&c, body.get()});
      motions_.push_back(std::move(motion));
      objects_.push_back(std::move(body));
    }
    // Bullet stores plain pointers to shapes, motion states and objects, so these vectors must
    // hold them as long as the world uses them.
    shapes_.push_back(std::move(shape));
  }

  void place(Walker& w, const btVector3& feet) {
    float p[3] = {feet.x(), feet.y(), feet.z()};
    const float extents[3] = {1, 2, 1};
    dtPolyRef ref = 0;
    float on[3];
    w.nav->query().findNearestPoly(p, extents, &w.nav->filter(), &ref, on);
    w.corridor.init(kMaxPolys + 1);
    // The corridor starts at the nearest point on the mesh, while the offset below is measured
    // from the real feet; the first kinematic move therefore shifts the body by that small
    // difference.
    w.corridor.reset(ref, on);
    w.feetOffset = w.body->getWorldTransform().getOrigin() - feet;
  }

  // findNearestPoly at both ends and findPath; the polygons into polys_.
  int route(const Walker& w, const btVector3& to, float* end) {
    const float extents[3] = {1, 2, 1};
    float target[3] = {to.x(), to.y(), to.z()};
    dtPolyRef endRef = 0;
    w.nav->query().findNearestPoly(target, extents, &w.nav->filter(), &endRef, end);
    int count = 0;
    if (endRef != 0) {
      w.nav->query().findPath(w.corridor.getFirstPoly(), endRef, w.corridor.getPos(), end,
                              &w.nav->filter(), polys_.data(), &count, kMaxPolys);
    }
    return count;
  }

  // The walking length to `to`, as a path query measures it (0 when no path).
  float pathLength(const Walker& w, const btVector3& to) {
    float end[3];
    const int count = route(w, to, end);
    int points = 0;
    w.nav->query().findStraightPath(w.corridor.getPos(), end, polys_.data(), count, points_.data(),
                                    nullptr, nullptr, &points, kMaxPolys);
    float length = 0;
    // With no points or just one, the loop does not run and the length is 0.
    for (int i = 1; i < points; ++i) {
      length += dtVdist(&points_[3 * (i - 1)], &points_[3 * i]);
    }
    return length;
  }

  void planTo(Walker& w, const btVector3& to) {
    float end[3];
    const int count = route(w, to, end);
    // Without a route the corridor is left as it was, so the walker carries on along its earlier
    // way.
    if (count > 0) {
      w.corridor.setCorridor(end, polys_.data(), std::min(count, kMaxPolys - 1));
    }
  }
  void planTo(Walker& w, orb::Vec3 to) { planTo(w, toBt(to)); }

  // Walks speed*dt along the next corners and keeps the remaining distance through them.
  void walk(Walker& w, float dt) {
    std::array<float, 3 * kCorners> corners{};
    std::array<unsigned char, kCorners> flags{};
    std::array<dtPolyRef, kCorners> refs{};
    int n = w.corridor.findCorners(corners.data(), flags.data(), refs.data(), kCorners,
                                   &w.nav->query(), &w.nav->filter());
    // No corner left means the walker stands at its target; the zero distance is what lets the
    // Queen choose her next point.
    if (n == 0) {
      w.remaining = 0;
      return;
    }
    float to[3];
    const float* pos = w.corridor.getPos();
    const float leg = dtVdist(pos, corners.data());
    // A move ends at the next corner at the latest, and the rest of that frame's travel is
    // dropped. At 3 m/s a 1/60 s frame allows 0.05 m, but a corner 0.02 m away ends it at 0.02.
    const float travel = std::min(leg, w.speed * dt);
    dtVlerp(to, pos, corners.data(), leg > 0 ? travel / leg : 0);
    // The height difference is dropped so that the forward ray stays level.
    w.heading = btVector3(corners[0] - pos[0], 0, corners[2] - pos[2]);
    w.corridor.movePosition(to, &w.nav->query(), &w.nav->filter());
    w.travelled += travel;
    n = w.corridor.findCorners(corners.data(), flags.data(), refs.data(), kCorners, &w.nav->query(),
                               &w.nav->filter());
    // The distance is a straight line to the path's end, known only when that end is among the
    // corners found. Otherwise the huge value keeps the arrival test false.
    w.remaining = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END) != 0
                      ? dtVdist(w.corridor.getPos(), &corners[3 * (n - 1)])
                      : 1e9f;
  }

  void moveKinematic(Walker& w) {
    const float* p = w.corridor.getPos();
    btTransform pose;
    // Reads the pose back so that only its origin changes. Bullet takes the new pose from the
    // motion state when the next step begins.
    w.body->getMotionState()->getWorldTransform(pose);
    pose.setOrigin(btVector3(p[0], p[1], p[2]) + w.feetOffset);
    w.body->getMotionState()->setWorldTransform(pose);
  }

  // Closest solid hit, triggers and `self` left out; -1 when none within `length`. Cast in
  // stretches of doubling length (each reaching back 0.1 m), as a long ray done well is.
  float ray(const Walker& self, float length) {
    struct Solid : btCollisionWorld::ClosestRayResultCallback {
      using ClosestRayResultCallback::ClosestRayResultCallback;
      const btCollisionObject* self = nullptr;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Replaces the usual group and mask test, so walls are hit even though kinematic bodies do
        // not pair with them. Triggers have no contact response and are passed through.
        return o != self && o->hasContactResponse();
      }
    };
    const float* p = self.corridor.getPos();
    const btVector3 origin(p[0], p[1], p[2]);
    const btVector3 unit = self.heading.normalized();
    float start = 0;
    // For a length of 20 the stretches are 0 to 2, 1.9 to 5.9, 5.8 to 13.8 and 13.7 to 20. A near
    // hit ends the search without testing the rest.
    for (float stretch = 2;; stretch *= 2) {
      const float end = std::min(length, start + stretch);
      const btVector3 from = origin + unit * start;
      const btVector3 to = origin + unit * end;
      Solid hit(from, to);
      hit.self = self.body;
      world_.rayTest(from, to, hit);
      if (hit.hasHit()) {
        // The fraction is relative to this stretch: halfway along 1.9 to 5.9 gives 1.9 + 0.5 * 4 =
        // 3.9.
        return start + hit.m_closestHitFraction * (end - start);
      }
      if (end >= length) {
        return -1;
      }
      start = end - 0.1f;
    }
  }

  void queenFrame(float dt) {
    const float hit = queen_.heading.fuzzyZero() ? -1 : ray(queen_, detection_);
    // The path query runs only after the ray has hit something within range, which saves its cost
    // in the other frames.
    if (hit >= 0 && hit < detection_ && pathLength(queen_, heroineAt_) < detection_) {
      planTo(queen_, heroineAt_);
      queen_.speed = NPCQueen::kChaseSpeed;
    }
    walk(queen_, dt);
    // Reaching the end of a chase counts as an arrival too and brings back the patrol speed. The
    // index wraps from the last point to the first.
    if (queen_.remaining <= NPCQueen::kArrivalDistance) {
      queen_.speed = NPCQueen::kPatrolSpeed;
      next_ = (next_ + 1) % patrol_.size();
      planTo(queen_, patrol_[next_]);
    }
  }

  void catFrame(float dt) {
    const btVector3 anchor = heroineAt_ + toBt(anchor_);
    // A path shorter than 1 m, or none at all (length 0), leaves the cat's present way unchanged.
    if ((cat_.heading.fuzzyZero() || ray(cat_, reach_) >= 0) && pathLength(cat_, anchor) >= 1) {
      planTo(cat_, anchor);
    }
    cat_.speed = NPCFollowing::kBaseSpeed;
    walk(cat_, dt);
  }

  // The world keeps pointers to the four members above it, so they must be declared first to be
  // built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btMotionState>> motions_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::pair<const orb::Collider*, btRigidBody*>> bodies_;
  std::unordered_map<const btRigidBody*, float> heights_;
  btRigidBody* heroine_ = nullptr;
  btVector3 heroineAt_{0, 0, 0};
  Walker queen_;
  Walker cat_;
  std::vector<orb::Vec3> patrol_;
  std::size_t next_ = 0;
  float detection_ = 1;
  orb::Vec3 anchor_{};
  float reach_ = 0;
  float due_ = 0;
  std::vector<dtPolyRef> polys_ = std::vector<dtPolyRef>(kMaxPolys);
  std::vector<float> points_ = std::vector<float>(3 * kMaxPolys);
};
