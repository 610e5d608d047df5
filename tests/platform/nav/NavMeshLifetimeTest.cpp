/*
 * Covers what happens to agents when their surface is missing, destroyed, cleared or rebuilt, and
 * to a surface when its agent goes. Agents look surfaces up by type and notice changes while
 * frames run, so the tests step the host after each change before they read the agent's path.
 * Losing the surface drops the path and stops the agent where it stands; a rebuild keeps the
 * destination and plans a new way to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nav/NavMeshPath.h"
#include "tests/platform/nav/NavFixture.h"

namespace orb::test {
namespace {

constexpr int kType = 1;

// Each setup removes one condition for a usable surface: that it exists, is built, is active and
// has the agent's type.
TEST_F(NavTest, AnAgentWithoutABuiltSurfaceDoesNothingAndReportsNoPath) {
  enum class Setup { None, NotBuilt, Inactive, OtherType };
  for (Setup setup : {Setup::None, Setup::NotBuilt, Setup::Inactive, Setup::OtherType}) {
    SCOPED_TRACE(static_cast<int>(setup));
    NavMeshSurface* surface = nullptr;
    if (setup != Setup::None) {
      surface = GameObject::create("Surface")->addComponent<NavMeshSurface>();
      surface->setAgentTypeId(setup == Setup::OtherType ? 9 : kType);
    }
    if (setup == Setup::Inactive || setup == Setup::OtherType) {
      ASSERT_TRUE(surface->buildFromBoxes(floorWith({})));
    }
    if (setup == Setup::Inactive) {
      // Switched off only after a successful build, so being inactive is the one reason left for
      // finding no path.
      surface->gameObject().setActive(false);
    }
    NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
    NavMeshPath path;

    EXPECT_FALSE(agent->setDestination({8, 0, 8}));
    EXPECT_FALSE(agent->calculatePath({8, 0, 8}, path));
    EXPECT_FALSE(agent->isOnNavMesh());
    host.step(10);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    EXPECT_EQ(agent->transform().position(), (Vec3{2, 0, 2}));
    // Both objects go before the next round, so that an agent can't pick up a surface left by the
    // round before.
    destroy(&agent->gameObject());
    if (surface != nullptr) {
      destroy(&surface->gameObject());
    }
    host.step();
  }
}

TEST_F(NavTest, DestroyingTheSurfaceWhileAnAgentWalksStopsTheAgent) {
  NavMeshSurface* surface = makeSurface(kType, 0.5f, floorWith({}));
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 1});
  ASSERT_TRUE(agent->setDestination({9, 0, 9}));
  host.step(20);

  destroy(&surface->gameObject());
  // Lets the agent notice the loss before its resting place is recorded; the 20 frames after that
  // must not move it.
  host.step(2);
  const Vec3 stopped = agent->transform().position();
  host.step(20);

  EXPECT_EQ(agent->transform().position(), stopped);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_FALSE(agent->setDestination({9, 0, 9}));
  EXPECT_EQ(NavMeshSurface::forAgentType(kType), nullptr);
}

TEST_F(NavTest, ClearingTheSurfaceDropsThePathsOnIt) {
  NavMeshSurface* surface = makeSurface(kType, 0.5f, floorWith({}));
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 1});
  ASSERT_TRUE(agent->setDestination({9, 0, 9}));
  host.step(10);

  surface->clear();
  host.step();
  const Vec3 stopped = agent->transform().position();
  host.step(10);

  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->transform().position(), stopped);
}

TEST_F(NavTest, RebuildingTheSurfaceReplansItsAgentsToTheSameDestination) {
  NavMeshSurface* surface = makeSurface(kType, 0.5f, floorWith({}));
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 1});
  ASSERT_TRUE(agent->setDestination({9, 0, 1}));
  host.step(10);

  // The rebuilt floor has a wall in the way.
  ASSERT_TRUE(surface->buildFromBoxes(floorWith({wallBox(4.9f, 0, 5.1f, 7)})));
  NavMeshPath path;
  // The new surface is in use at once for calculatePath; the agent's own path is checked only
  // after the next frame.
  ASSERT_TRUE(agent->calculatePath({9, 0, 1}, path));
  ASSERT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  host.step();

  EXPECT_TRUE(agent->hasPath());
  // The old way straight along z = 1 was 8 long, so a path kept from before the rebuild would fail
  // here.
  EXPECT_GT(agent->remainingDistance(), 12);  // round the wall, not across it
  // The wall ends at z = 7 and the radius of 0.5 pushes the turn out to about 7.5.
  EXPECT_TRUE(
      std::any_of(path.corners().begin(), path.corners().end(), [](Vec3 c) { return c.z > 7.3f; }));
  walkUntilStopped(*agent);
  EXPECT_LT(Vec3::distance(agent->transform().position(), {9, 0, 1}), 0.01f);
}

TEST_F(NavTest, DestroyingAnAgentLeavesItsSurfaceUsable) {
  NavMeshSurface* surface = makeSurface(kType, 0.5f, floorWith({}));
  NavMeshAgent* first = makeAgent(kType, {1, 0, 1});
  ASSERT_TRUE(first->setDestination({9, 0, 9}));
  host.step(5);

  // Destroyed in the middle of its walk, so it still has a path on the surface that the second
  // agent will use.
  destroy(&first->gameObject());
  host.step();
  NavMeshAgent* second = makeAgent(kType, {1, 0, 1});

  EXPECT_TRUE(surface->built());
  EXPECT_TRUE(second->setDestination({9, 0, 9}));
  host.step(5);
  EXPECT_GT(second->transform().position().x, 1);
}

}  // namespace
}  // namespace orb::test
