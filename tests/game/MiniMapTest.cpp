/*
 * Moves a heroine to several places and checks, one frame later, that the camera is over her x and
 * z at a fixed height with its rotation unchanged.
 */
#include <gtest/gtest.h>

#include "game/MiniMap.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestHost.h"

namespace {

struct Case {
  orb::Vec3 heroine;
};

class MiniMapTest : public ::testing::TestWithParam<Case> {
 protected:
  orb::test::TestHost host;
};

TEST_P(MiniMapTest, TheCameraStaysTwentyAboveTheHeroineWhateverHerHeightAndKeepsItsRotation) {
  orb::GameObject* heroine = orb::GameObject::create("Mirela");
  heroine->transform().setPosition({1, 1, 1});
  orb::GameObject* camera = orb::GameObject::create("MiniMapCamera");
  const orb::Quat down = orb::Quat::euler(90, 0, 0);
  camera->transform().setRotation(down);
  camera->addComponent<MiniMap>()->target = heroine;
  // These frames run with the heroine at her first place, so the later result has to come from
  // following her move and not from start-up.
  host.step(2);

  heroine->transform().setPosition(GetParam().heroine);
  host.step();

  const orb::Vec3 p = camera->transform().position();
  EXPECT_FLOAT_EQ(p.x, GetParam().heroine.x);
  EXPECT_FLOAT_EQ(p.y, MiniMap::kAltura);
  EXPECT_FLOAT_EQ(p.z, GetParam().heroine.z);
  EXPECT_EQ(camera->transform().rotation(), down);
}

// The heights -2 and 25 must give the same camera height, which shows that it is absolute and not
// an offset from hers.
INSTANTIATE_TEST_SUITE_P(Heights, MiniMapTest,
                         ::testing::Values(Case{{0, 0, 0}}, Case{{12.5f, 3.5f, -7}},
                                           Case{{-4, -2, 30}}, Case{{3, 25, 3}}));

}  // namespace
