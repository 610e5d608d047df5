/*
 * Checks a character motor that walks, turns and jumps a rigid body and reports to an animator.
 * The fixture builds a floor, a wall and a heroine with a capsule, body, animator and motor.
 * MotorDriver passes its public fields to the motor's move() in each physics step, so a test sets
 * the fields, runs the host and reads the body, the transform or the animator. A step is 0.02 s,
 * and the numbers expected here rest on a full speed of 4 units per second and a turn speed of 720
 * degrees per second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestHost.h"

namespace orb::test {
namespace {

// Hands the motor the same request every physics step, as its user control does.
class MotorDriver : public Behaviour {
 public:
  Vec3 move{};
  bool crouch = false;
  bool jump = false;

 protected:
  void fixedUpdate() override { getComponent<ThirdPersonCharacter>()->move(move, crouch, jump); }
};

// The position is the centre of the box, so the floor, 1 thick and centred at y = -0.5, has its
// top at y = 0.
void staticBox(const char* name, Vec3 at, Vec3 size) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(at);
  go->addComponent<BoxCollider>()->setSize(size);
}

// A floor, a wall across z = 2 (its near face at z = 1.9), and the heroine at the origin facing
// +z: radius 0.3, height 1.2, her feet at her origin.
class ThirdPersonCharacterTest : public ::testing::Test {
 protected:
  ThirdPersonCharacterTest() {
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    staticBox("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});
    heroine = GameObject::create("Heroine");
    auto* capsule = heroine->addComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.2f);
    // Half the height of 1.2, which puts the bottom of the capsule at the object's origin, so a
    // position of y = 0 means standing on the floor.
    capsule->setCenter({0, 0.6f, 0});
    body = heroine->addComponent<Rigidbody>();
    animator = heroine->addComponent<Animator>();
    motor = heroine->addComponent<ThirdPersonCharacter>();
    driver = heroine->addComponent<MotorDriver>();
    // A few steps on the floor before each test, so that the motor starts out settled and
    // standing.
    host.step(5);
  }

  Vec3 position() const { return heroine->transform().position(); }
  float yaw() const { return heroine->transform().rotation().yawDegrees(); }

  TestHost host;
  GameObject* heroine = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  ThirdPersonCharacter* motor = nullptr;
  MotorDriver* driver = nullptr;
};

TEST_F(ThirdPersonCharacterTest, SetsUpItsBodyToWalk) {
  EXPECT_TRUE(body->freezeRotationX() && body->freezeRotationY() && body->freezeRotationZ());
  EXPECT_FALSE(body->canSleep());
  EXPECT_FLOAT_EQ(heroine->getComponent<CapsuleCollider>()->friction(), 0);
}

// The length of the move is a fraction of full speed: 0.5 x 4 gives 2 units per second, or 1 unit
// in half a second. A zero move stops her within one step, with no coasting.
TEST_F(ThirdPersonCharacterTest, WalksAtTheSpeedTheMoveAsksFor) {
  driver->move = {0, 0, 0.5f};
  host.run(0.5);
  EXPECT_NEAR(body->velocity().z, 2, 1e-3f);
  EXPECT_NEAR(position().z, 0.5f * 4 * 0.5f, 0.05f);
  EXPECT_NEAR(position().y, 0, 0.01f) << "grounded";
  EXPECT_EQ(motor->lastMove(), (Vec3{0, 0, 0.5f}));

  driver->move = {};
  host.step();
  EXPECT_NEAR(body->velocity().length(), 0, 1e-3f) << "a zero move stands";
}

// At 4 units per second she covers the 1.6 units to the wall in 0.4 s, so she is pushing against
// it for the rest of the run. Her centre stops one capsule radius before the near face.
TEST_F(ThirdPersonCharacterTest, StopsAtAWallAndStaysThere) {
  driver->move = {0, 0, 1};
  host.run(1.5);
  const float stopped = position().z;
  EXPECT_NEAR(stopped, 1.9f - 0.3f, 0.01f);
  host.run(1);
  EXPECT_NEAR(position().z, stopped, 1e-3f) << "pushing on does not creep through";
  EXPECT_NEAR(position().y, 0, 0.01f) << "nor climb";
}

// The diagonal move has length 1, so each axis gets 4 / 1.414, about 2.83 units per second. The
// wall takes the z part, and x must go on at 2.83 for the whole second.
TEST_F(ThirdPersonCharacterTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
  driver->move = Vec3{1, 0, 1}.normalized();
  host.run(1);  // at the wall after about 0.57 s
  const Vec3 atWall = position();
  EXPECT_NEAR(atWall.z, 1.6f, 0.01f);
  host.run(1);
  EXPECT_NEAR(position().z, 1.6f, 0.01f);
  EXPECT_NEAR(position().x - atWall.x, 4 / std::sqrt(2.0f), 0.05f) << "the along-wall part is kept";
}

TEST_F(ThirdPersonCharacterTest, TurnsTowardsTheMoveAtItsTurnSpeed) {
  driver->move = {1, 0, 0};  // 90 degrees to the right
  host.step();
  EXPECT_NEAR(yaw(), 720 * 0.02f, 1e-3f);
  // Turn is the angle still to go at the start of the step, over 180 degrees: 90 / 180 is 0.5,
  // although the yaw has already moved by 14.4 in the same step.
  EXPECT_NEAR(animator->getFloat("Turn"), 0.5f, 1e-3f) << "a quarter turn still to make";
  // Six steps in all reach 86.4 degrees, and the seventh stops at 90 instead of overshooting. The
  // eighth starts with nothing left to turn, which is why Turn reads 0 after it.
  host.step(7);  // 7 x 14.4 passes 90
  EXPECT_NEAR(yaw(), 90, 1e-3f) << "and no further";
  EXPECT_NEAR(animator->getFloat("Turn"), 0, 1e-3f);

  motor->setTurnSpeed(90);
  driver->move = {-1, 0, 0};  // the half turn takes two seconds
  // At 90 degrees per second the first second brings her from yaw 90 back to 0, halfway through
  // the turn. The second run is a step longer than needed, so rounding cannot leave the turn
  // short.
  host.run(1);
  EXPECT_NEAR(std::fabs(yaw()), 0, 0.5f);
  host.run(1.02);
  EXPECT_NEAR(std::fabs(yaw()), 90, 0.5f);
  EXPECT_NEAR(std::fabs(heroine->transform().up().y), 1, 1e-5f) << "turning keeps her upright";
}

TEST_F(ThirdPersonCharacterTest, FeedsTheAnimator) {
  driver->move = {0, 0, 0.25f};
  driver->crouch = true;
  host.step();
  EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 0.25f);
  EXPECT_TRUE(animator->getBool("Crouch"));
  EXPECT_TRUE(animator->getBool("OnGround"));

  driver->move = {0, 0, 3};
  driver->crouch = false;
  host.step();
  EXPECT_FLOAT_EQ(animator->getFloat("Forward"), 1) << "longer moves are cut to 1";
  EXPECT_NEAR(body->velocity().z, 4, 1e-3f);
  EXPECT_FALSE(animator->getBool("Crouch"));
}

// A jump is taken when the request goes from off to on. While it stays on, landing does not start
// another one.
TEST_F(ThirdPersonCharacterTest, JumpsOncePerRequestAndOnlyFromTheGround) {
  driver->jump = true;  // and held on
  host.step();
  // The tolerance leaves room for the gravity of the step in which she takes off.
  EXPECT_NEAR(body->velocity().y, motor->jumpPower(), 0.2f);
  host.run(0.3);
  EXPECT_GT(position().y, 0.5f);
  EXPECT_FALSE(animator->getBool("OnGround"));
  host.run(2);
  EXPECT_NEAR(position().y, 0, 0.01f) << "landed, and a held request does not jump again";
  EXPECT_TRUE(animator->getBool("OnGround"));

  driver->jump = false;
  // The motor has to see one step without the request, or setting it again would look like the
  // same held request.
  host.step();
  driver->jump = true;
  host.run(0.2);
  EXPECT_GT(position().y, 0.3f) << "a new request jumps again";
}

// The driver still finds the disabled motor and calls move() each step. The call must leave no
// trace, not even in lastMove(), which keeps its zero value.
TEST_F(ThirdPersonCharacterTest, DoesNothingWhileDisabled) {
  motor->setEnabled(false);
  driver->move = {1, 0, 1};
  host.run(0.5);
  EXPECT_NEAR(position().x, 0, 1e-3f);
  EXPECT_NEAR(yaw(), 0, 1e-3f);
  EXPECT_EQ(motor->lastMove(), Vec3{});
}

}  // namespace
}  // namespace orb::test
