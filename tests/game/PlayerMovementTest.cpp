/*
 * Checks how joystick and key input become movement, for the heroine's PlayerUserControl and for
 * the simpler PlayerController, and how RotacionPocion spins an object. Each test builds its
 * objects on a CharacterStage, sets the input, steps the host and compares vectors within a small
 * tolerance. A first step comes before the measurements so that the components have started. For
 * the heroine, a camera the test wants must be added before begin(), because the control looks for
 * it in that first step.
 */
#include <gtest/gtest.h>

#include "game/PlayerController.h"
#include "game/PlayerUserControl.h"
#include "game/RotacionPocion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "tests/game/CharacterStage.h"

namespace {

using orb::Quat;
using orb::Vec3;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The heroine (motor and user control) in the room, with the "Movement" joystick and, when
// asked, a main camera.
class PlayerUserControlTest : public ::testing::Test {
 protected:
  // Builds the heroine and runs the step in which her control starts and looks for the main
  // camera. Her body is made non-kinematic so that the motor can move it by physics.
  void begin() {
    orb::GameObject* mirela = stage.body("Mirela", "mirela", 0, 0);
    mirela->getComponent<orb::Rigidbody>()->setKinematic(false);
    animator = mirela->addComponent<orb::Animator>();
    motor = mirela->addComponent<orb::ThirdPersonCharacter>();
    control = mirela->addComponent<PlayerUserControl>();
    stage.host.step();
  }

  orb::GameObject* addMainCamera(Quat rotation) {
    orb::GameObject* camera = stage.marker("Main Camera", {0, 5, -5});
    camera->setTag("MainCamera");
    camera->addComponent<orb::Camera>();
    camera->transform().setRotation(rotation);
    return camera;
  }

  // Must be declared before the joystick, whose initializer uses it.
  CharacterStage stage;
  orb::Joystick* stick = stage.joystick();
  orb::Animator* animator = nullptr;
  orb::ThirdPersonCharacter* motor = nullptr;
  PlayerUserControl* control = nullptr;
};

TEST_F(PlayerUserControlTest, TheStickMovesRelativeToTheCameraAlongTheGround) {
  // Looking down at 40 degrees, turned to face +x.
  addMainCamera(Quat::euler(40, 90, 0));
  begin();
  struct Case {
    float h, v;
    Vec3 move;
  };
  // With the camera turned 90 degrees, its forward on the ground is +x and its right is -z. The
  // stick (-0.6, 0.8) therefore gives 0.8 * (1, 0, 0) - 0.6 * (0, 0, -1) = (0.8, 0, 0.6).
  const Case cases[] = {
      {0, 1, {1, 0, 0}}, {0, -1, {-1, 0, 0}}, {1, 0, {0, 0, -1}}, {-0.6f, 0.8f, {0.8f, 0, 0.6f}},
      {0, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.h << ", " << c.v);
    stick->setAxes(c.h, c.v);
    stage.host.step();
    expectNear(control->m_Move, c.move);
    expectNear(motor->lastMove(), c.move);
  }
  // The forward vector is flattened and brought back to length 1. Flattening alone would leave cos
  // 40, about 0.77, and she would walk slower the steeper the camera looked down.
  expectNear(control->m_CamForward, {1, 0, 0});
}

TEST_F(PlayerUserControlTest, WithoutAMainCameraItWarnsAndUsesTheWorldAxes) {
  begin();
  EXPECT_TRUE(orb::Log::contains("no main camera"));
  stick->setAxes(0, 1);
  stage.host.step();
  expectNear(motor->lastMove(), {0, 0, 1});
  stick->setAxes(1, 0);
  stage.host.step();
  expectNear(motor->lastMove(), {1, 0, 0});
}

TEST_F(PlayerUserControlTest, TheHeroineWalksAwayFromTheCameraWhenTheStickIsUp) {
  addMainCamera(Quat::euler(30, 180, 0));
  begin();
  const Vec3 start = motor->transform().position();
  stick->setAxes(0, 1);
  stage.host.run(1);
  // Measured from the body's real position after a second, so this covers the motor as well as the
  // move vector handed to it.
  const Vec3 moved = motor->transform().position() - start;
  EXPECT_LT(moved.z, -2) << "the camera looks towards -z";
  EXPECT_NEAR(moved.x, 0, 0.05f);
  stick->setAxes(0, 0);
  stage.host.step();
  expectNear(motor->lastMove(), {});
}

TEST_F(PlayerUserControlTest, ACameraGoneLaterLeavesTheWorldAxes) {
  orb::GameObject* camera = addMainCamera(Quat::euler(0, 90, 0));
  begin();
  // The control has already found this camera in begin(), so it has to notice the loss and not go
  // on using it.
  orb::destroy(camera);
  stick->setAxes(0, 1);
  stage.host.step(2);
  expectNear(motor->lastMove(), {0, 0, 1});
}

TEST_F(PlayerUserControlTest, ATapRaisesTheJumpForGoodAndCHeldCrouches) {
  begin();
  EXPECT_FALSE(control->m_Jump);
  orb::Input& input = stage.host.input();
  input.queuePointerDown(0, {1500, 200});
  stage.host.step();
  input.queuePointerUp(0, {1500, 200});
  stage.host.step();
  EXPECT_TRUE(control->m_Jump);
  // Nothing lowers the flag after the tap: it is still up a second after the pointer was released.
  stage.host.run(1);
  EXPECT_TRUE(control->m_Jump);

  EXPECT_FALSE(animator->getBool("Crouch"));
  input.queueKeyDown(orb::Key::C);
  stage.host.step(3);
  EXPECT_TRUE(animator->getBool("Crouch"));
  input.queueKeyUp(orb::Key::C);
  stage.host.step();
  EXPECT_FALSE(animator->getBool("Crouch"));
}

TEST(PlayerControllerTest, PushesTheBodyAlongTheWorldAxesByTheStick) {
  CharacterStage stage;
  orb::Joystick* stick = stage.joystick();
  orb::GameObject* ball = stage.marker("Ball", {0, 3, 0});
  ball->addComponent<orb::SphereCollider>();
  auto* body = ball->addComponent<orb::Rigidbody>();
  // Without gravity the stick is the only thing that pushes the ball, so its vertical speed must
  // stay at zero.
  body->setUseGravity(false);
  auto* mover = ball->addComponent<PlayerController>();
  mover->speed = 10;
  stick->setAxes(0.6f, -0.8f);
  stage.host.step();
  EXPECT_EQ(mover->rb.get(), body);
  // One step of 0.02 s under a force of (6, 0, -8) N on 1 kg.
  stage.host.step();
  const Vec3 v = body->velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_LT(v.z, 0);
  // The ratio of the two speeds gives the direction of the push without depending on the mass or
  // on how many steps have applied the force.
  EXPECT_NEAR(v.z / v.x, -8.0f / 6.0f, 1e-3f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
}

TEST(RotacionPocionTest, SpinsAboutItsOwnAxisBySpeedDegreesEveryPhysicsStep) {
  CharacterStage stage;
  for (bool aboutZ : {true, false}) {
    SCOPED_TRACE(aboutZ);
    orb::GameObject* potion = stage.marker("Potion", {1, 1, 1});
    // Tilted, so the object's own axes differ from the world's.
    potion->transform().setRotation(Quat::euler(30, 0, 0));
    auto* spin = potion->addComponent<RotacionPocion>();
    spin->speed = 5;
    spin->z = aboutZ;
    stage.host.step();
    // Taken after the first step, so that any turn made while the component starts is not counted.
    const Quat started = potion->transform().rotation();
    const auto turned = [aboutZ, started](float degrees) {
      // The turn multiplies on the right, which applies it about the object's own axis; on the
      // left it would be about the world's.
      return started * (aboutZ ? Quat::euler(0, 0, degrees) : Quat::euler(0, degrees, 0));
    };

    // Nine steps of 5 degrees make 45. The longer frame below holds two physics steps and adds 10,
    // which gives 55.
    stage.host.step(9, 0.02);
    expectNear(potion->transform().rotation() * Vec3::forward(), turned(45) * Vec3::forward());
    // Both directions are needed: a spin about z leaves forward where it was, and a spin about y
    // leaves up where it was.
    expectNear(potion->transform().rotation() * Vec3::up(), turned(45) * Vec3::up());
    // Per step, not per second: a frame holding two steps turns twice as far.
    stage.host.step(1, 0.04);
    expectNear(potion->transform().rotation() * Vec3::right(), turned(55) * Vec3::right());
    orb::destroy(potion);
  }
}

}  // namespace
