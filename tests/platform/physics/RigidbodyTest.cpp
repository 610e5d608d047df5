/*
 * Checks how a Rigidbody moves: falling and resting, gravity settings, force modes, kinematic
 * bodies and frozen rotation. Each test builds bodies on simple colliders, lets the host advance
 * by steps of 0.02 s or by seconds, and compares velocity and transform with values worked out by
 * hand. Settings made before a body's first step must carry over into the world, and several tests
 * depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

class RigidbodyTest : public ::testing::Test {
 protected:
  // A body of mass 2 floating without gravity at `at`, already in the world.
  Rigidbody* floatingBody(Vec3 at = {}) {
    GameObject* go = GameObject::create("Body");
    go->transform().setPosition(at);
    go->addComponent<SphereCollider>();
    auto* body = go->addComponent<Rigidbody>();
    body->setMass(2);
    body->setUseGravity(false);
    // Brings the body into the world, so that what a test does next acts on a live body and not on
    // settings waiting for the first step.
    host.step();
    return body;
  }

  TestHost host;
};

TEST_F(RigidbodyTest, AFallingBodyLandsOnTheFloorAndRests) {
  floorBox();
  auto* ball = GameObject::create("Ball")->addComponent<SphereCollider>();
  ball->transform().setPosition({0, 3, 0});
  auto* body = ball->gameObject().addComponent<Rigidbody>();
  auto* recorder = ball->gameObject().addComponent<ContactRecorder>();

  host.step(10);
  EXPECT_LT(ball->transform().position().y, 3 - 0.1f) << "gravity pulls it down";
  EXPECT_LT(body->velocity().y, -1.0f);

  host.run(3);
  // The floor's top is at y = 0, so the resting height is the sphere's radius, 0.5.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->velocity().length(), 0, 0.05f);
  // Landing and lying there are one contact, told once.
  EXPECT_EQ(recorder->collisionsWith("Floor"), 1);
  EXPECT_GT(recorder->collisions.front().normal.y, 0.99f) << "the normal points towards the ball";
}

TEST_F(RigidbodyTest, KinematicAndWeightlessBodiesDoNotFall) {
  for (bool kinematic : {true, false}) {
    auto* go = GameObject::create(kinematic ? "Kinematic" : "Weightless");
    // The two stand 6 m apart, so the second cannot touch the first, which is still in the world.
    go->transform().setPosition({kinematic ? -3.0f : 3.0f, 5, 0});
    go->addComponent<BoxCollider>();
    auto* body = go->addComponent<Rigidbody>();
    body->setKinematic(kinematic);
    // Gravity stays on for the kinematic body and off for the other, so each has just one reason
    // not to fall.
    body->setUseGravity(kinematic);  // a kinematic body ignores gravity anyway
    host.run(1);
    EXPECT_FLOAT_EQ(go->transform().position().y, 5) << go->name();
  }
}

TEST_F(RigidbodyTest, GravityOfTheWorldCanChange) {
  host.physics().setGravity({0, 0, 10});
  auto* go = GameObject::create("Ball");
  go->addComponent<SphereCollider>();
  auto* body = go->addComponent<Rigidbody>();
  // 10 m/s² for 1 s gives 10 m/s along z, and nothing may remain of a downward pull.
  host.run(1);
  EXPECT_NEAR(body->velocity().z, 10, 0.05f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one 0.02 s step for 10 units on 2 kg
  };
  float y = 0;
  // Force and Impulse divide by the mass of 2, Acceleration and VelocityChange do not; Force and
  // Acceleration are spread over the step. That gives 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2
  // = 5, and 10.
  for (Case c : {Case{ForceMode::Force, 10 / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 0.2f},
                 Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
    // Each body gets its own height, 2, 4, 6 and 8, because the earlier ones stay in the world and
    // must not be hit.
    Rigidbody* body = floatingBody({0, y += 2, 0});
    body->addForce({10, 0, 0}, c.mode);
    host.step();
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    host.step();
    EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "a force lasts one step only";
  }
}

TEST_F(RigidbodyTest, VelocityAndImpulsesGivenBeforeTheFirstStepAreKept) {
  auto* go = GameObject::create("Early");
  go->addComponent<SphereCollider>();
  auto* body = go->addComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setVelocity({1, 0, 0});
  body->addForce({0, 0, 3}, ForceMode::Impulse);
  // The velocity can be read back before the world knows the body.
  EXPECT_FLOAT_EQ(body->velocity().x, 1);
  host.step();
  EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
  // No mass is set, so an impulse of 3 giving 3 m/s means a default mass of 1.
  EXPECT_NEAR(body->velocity().z, 3, 1e-5f);
  EXPECT_NEAR(go->transform().position().x, 0.02f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
  Rigidbody* body = floatingBody();
  body->setKinematic(true);
  // Lets the world take in the change to kinematic before the forces are given.
  host.step();
  body->addForce({10, 0, 0}, ForceMode::VelocityChange);
  body->addForce({10, 0, 0}, ForceMode::Impulse);
  host.step(5);
  EXPECT_FLOAT_EQ(body->transform().position().x, 0);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsABallFromRollingDownASlope) {
  BoxCollider* slope = staticBox("Slope", {0, 0, 0}, {20, 1, 20});
  // Turning about the x axis lowers the +z side, which is the way both balls must go.
  slope->transform().setRotation(Quat::angleAxis(20, Vec3::right()));
  Rigidbody* balls[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* go = GameObject::create(i == 0 ? "Free" : "Frozen");
    go->transform().setPosition({i == 0 ? -3.0f : 3.0f, 1.5f, 0});
    go->addComponent<SphereCollider>();
    balls[i] = go->addComponent<Rigidbody>();
  }
  // Set before the first step, so the ball never gets the chance to turn.
  balls[1]->setFreezeRotation(true, true, true);
  host.run(1.5);

  // |w| is the cosine of half the turning angle, so below 0.99 means a turn of more than about 16
  // degrees. The sign is dropped because a quaternion and its negative are the same rotation.
  const Quat free = balls[0]->transform().rotation();
  const Quat frozen = balls[1]->transform().rotation();
  EXPECT_LT(std::fabs(free.w), 0.99f) << "the free ball rolled";
  EXPECT_NEAR(std::fabs(frozen.w), 1, 1e-5f) << "the frozen ball slid without turning";
  for (Rigidbody* ball : balls) {
    EXPECT_GT(ball->transform().position().z, 0.5f) << "downhill is towards +z";
  }
}

}  // namespace
}  // namespace orb::test
