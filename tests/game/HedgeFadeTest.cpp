// A hedge between the follow camera and the heroine fades to see-through and comes back once
// she has moved clear; others stay solid, and no hedge moves or changes size.
#include <gtest/gtest.h>

#include "game/HedgeFade.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestHost.h"

namespace {

// Wide, tall and thin: 6 along x, 2.5 high, 0.2 deep. Centred at a height of 1.25, a hedge stands
// on the ground.
constexpr orb::Vec3 kHedgeSize{6, 2.5f, 0.2f};

class HedgeFadeTest : public ::testing::Test {
 protected:
  // The component is created first because hedge() registers each mesh with it. It is given
  // nothing but the hedges, so it has to find the heroine and the camera itself.
  HedgeFadeTest() {
    orb::GameObject* maze = orb::GameObject::create("Maze");
    fade = maze->addComponent<HedgeFade>();
    // With her at the origin and the camera at (0, 7, -5), the line to her position passes z =
    // -0.9 at a height of 0.9 / 5 * 7 = 1.26, below the hedge's top at 2.5. The other hedge, at z
    // = 1.1, lies beyond her.
    behind = hedge({0, 1.25f, -0.9f});
    ahead = hedge({0, 1.25f, 1.1f});
    heroine = orb::GameObject::create("Mirela");
    heroine->setTag("mirela");
    heroine->transform().setLocalScale(orb::Vec3::one() * 1.4f);
    camera = orb::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<orb::Camera>();
    follow();
  }

  orb::MeshRenderer* hedge(orb::Vec3 at) {
    orb::GameObject* wall = orb::GameObject::create("Wall");
    wall->transform().setPosition(at);
    auto* mesh = wall->addComponent<orb::MeshRenderer>();
    mesh->setSize(kHedgeSize);
    fade->hedges.emplace_back(mesh);
    return mesh;
  }

  // Where the follow camera stands: above and behind her.
  void follow() {
    camera->transform().setPosition(heroine->transform().position() + orb::Vec3{0, 7, -5});
  }

  orb::test::TestHost host;
  // These point at objects of the scene, which the test does not delete.
  HedgeFade* fade = nullptr;
  orb::MeshRenderer* behind = nullptr;
  orb::MeshRenderer* ahead = nullptr;
  orb::GameObject* heroine = nullptr;
  orb::GameObject* camera = nullptr;
};

TEST_F(HedgeFadeTest, AHedgeInTheWayFadesOverAMomentAndComesBackWhenSheMovesClear) {
  host.step();
  const float early = behind->material().color.a;
  EXPECT_LT(early, 1) << "the fade starts at once";
  EXPECT_GT(early, HedgeFade::kFadedAlpha) << "and takes a moment";
  host.run(HedgeFade::kFadeSeconds);
  EXPECT_FLOAT_EQ(behind->material().color.a, HedgeFade::kFadedAlpha);
  EXPECT_FLOAT_EQ(ahead->material().color.a, 1) << "the hedge beyond her does not hide her";
  EXPECT_EQ(behind->size(), kHedgeSize);
  EXPECT_EQ(behind->center(), orb::Vec3{});

  // The camera moves to z = -3. The line now crosses the hedge at z = 1.1 at a height of 1.26, as
  // it did the first one before, but passes z = -0.9 at 4.06, clear over its top.
  heroine->transform().setPosition({0, 0, 2});  // just past the hedge ahead, far from the first
  follow();
  host.run(2 * HedgeFade::kFadeSeconds);
  EXPECT_FLOAT_EQ(behind->material().color.a, 1);
  EXPECT_FLOAT_EQ(ahead->material().color.a, HedgeFade::kFadedAlpha) << "now in the way";
}

TEST_F(HedgeFadeTest, EveryHedgeStaysSolidWithoutAHeroineInPlay) {
  heroine->setActive(false);
  host.run(1);
  EXPECT_FLOAT_EQ(behind->material().color.a, 1);
  EXPECT_FLOAT_EQ(ahead->material().color.a, 1);
}

TEST_F(HedgeFadeTest, AHedgeBesideTheSightLineStaysSolid) {
  // This puts her at x = 4.5, with the camera at the same x, while the hedge ends at x = 3.
  heroine->transform().setPosition({kHedgeSize.x / 2 + 1.5f, 0, 0});
  follow();
  host.run(1);
  EXPECT_FLOAT_EQ(behind->material().color.a, 1);
}

}  // namespace
