// A character's motion moves its mesh only: a bob and sway that grow with its speed, a whirl,
// hop or fall when its animator plays them, and its feet stay on the ground it stands on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/CharacterModels.h"
#include "game/CharacterMotion.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestHost.h"

namespace {

class CharacterMotionTest : public ::testing::Test {
 protected:
  CharacterMotionTest() {
    walker = orb::GameObject::create("Walker");
    mesh = showModel(*walker, CharacterModels::heroine());
    rest = mesh->center();
    animator = walker->addComponent<orb::Animator>();
    animator->addState("Idle1", 2, true);
    animator->addState("Remolino", 2, false);
    animator->addState("Muerte", 2, false);
    motion = walker->addComponent<CharacterMotion>();
    motion->body = mesh;
    motion->animator = animator;
  }

  // Walks along +z at `speed` m/s for `seconds`; the highest lift of the mesh over its rest.
  float walk(float speed, double seconds) {
    float highest = 0;
    for (double t = 0; t < seconds; t += orb::test::TestHost::kFrame) {
      orb::Vec3 at = walker->transform().position();
      at.z += speed * static_cast<float>(orb::test::TestHost::kFrame);
      walker->transform().setPosition(at);
      host.step();
      highest = std::max(highest, mesh->center().y - rest.y);
    }
    return highest;
  }

  orb::test::TestHost host;
  orb::GameObject* walker = nullptr;
  orb::MeshRenderer* mesh = nullptr;
  orb::Animator* animator = nullptr;
  CharacterMotion* motion = nullptr;
  orb::Vec3 rest;
};

TEST_F(CharacterMotionTest, StandingItOnlyBreathesAndWalkingItBobsAndSwaysMoreTheFasterItGoes) {
  const float standing = walk(0, 1);
  EXPECT_LT(motion->walkShare(), 0.01f);
  EXPECT_LT(standing, 0.02f);
  const float slow = walk(1, 1.5);
  const float slowShare = motion->walkShare();
  const float fast = walk(motion->fullSpeed, 1.5);
  EXPECT_GT(motion->walkShare(), slowShare);
  EXPECT_NEAR(motion->walkShare(), 1, 0.05f);
  EXPECT_GT(slow, standing);
  EXPECT_GT(fast, slow);
  EXPECT_NE(mesh->turn(), orb::Quat::identity()) << "it leans into the walk";
  EXPECT_FLOAT_EQ(walker->transform().rotation().w, 1) << "its facing is left to its mover";
}

TEST_F(CharacterMotionTest, ItWhirlsThroughThePotionAndFallsOverWhenCaught) {
  animator->play("Remolino");
  host.run(1);
  const orb::Vec3 whirled = mesh->turn() * orb::Vec3::forward();
  EXPECT_LT(whirled.z, 0.99f) << "turned about its upright";
  EXPECT_NEAR(whirled.y, 0, 0.05f);
  animator->play("Muerte");
  host.run(1);
  const orb::Vec3 up = mesh->turn() * orb::Vec3::up();
  EXPECT_LT(up.y, 0.5f) << "lying down";
  // The feet stay where they were, the turn pivoting on them; only the slow breath, a centimetre
  // or so, lifts them.
  const orb::Vec3 feet{rest.x, rest.y - mesh->size().y / 2, rest.z};
  const orb::Vec3 shownFeet = mesh->center() + mesh->turn() * (feet - rest);
  EXPECT_NEAR(shownFeet.x, feet.x, 1e-3f);
  EXPECT_NEAR(shownFeet.z, feet.z, 1e-3f);
  EXPECT_GE(shownFeet.y, feet.y - 1e-3f);
  EXPECT_LT(shownFeet.y, feet.y + 0.02f);
}

}  // namespace
