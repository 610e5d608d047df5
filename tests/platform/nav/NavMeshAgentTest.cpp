/*
 * Drives agents frame by frame and checks how they plan, speed up, brake, turn, and react to being
 * disabled, moved or warped. The fixture first builds a surface, then a test creates an agent of
 * the same type, which is what ties the two together. setDestination plans at once, while movement
 * happens only as host.step runs frames. remainingDistance is the main measure, held against a
 * freshly calculated path or a straight line. The last test swaps the simple floor for a maze.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/nav/NavMeshPath.h"
#include "tests/platform/nav/NavFixture.h"

namespace orb::test {
namespace {

constexpr int kType = 1;

// Counting from 1 makes an empty or one-corner path come out as 0, with no size() - 1 to wrap
// around.
float pathLength(const NavMeshPath& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.corners().size(); ++i) {
    length += Vec3::distance(path.corners()[i - 1], path.corners()[i]);
  }
  return length;
}

// The wall cuts the floor from z = 0 to 7, leaving the way round open between 7 and 10. Tests that
// want a straight walk stay at z = 9 or on one side of the wall.
class NavAgentTest : public NavTest {
 protected:
  // The inherited host is already constructed when this body runs, so game objects can be created
  // here.
  NavAgentTest() { makeSurface(kType, 0.5f, floorWith({wallBox(4.9f, 0, 5.1f, 7)})); }
};

struct StopCase {
  float stoppingDistance;
};

// The surface comes from NavAgentTest, which is already a gtest fixture, so only the parameter
// interface is added.
class NavAgentStopTest : public NavAgentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NavAgentStopTest, WalksToItsDestinationAndStopsWithinTheStoppingDistance) {
  const float stop = GetParam().stoppingDistance;
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  agent->setStoppingDistance(stop);
  const Vec3 target{8, 0, 2};
  ASSERT_TRUE(agent->setDestination(target));
  const float start = agent->remainingDistance();
  NavMeshPath path;
  ASSERT_TRUE(agent->calculatePath(target, path));
  EXPECT_NEAR(start, pathLength(path), 1e-3f);
  // The straight line is 6 long. Going round by z = 7.5, the wall's end plus the radius, takes at
  // least 2 * sqrt(3² + 5.5²), about 12.53.
  EXPECT_GT(start, 12.5f);  // round the wall

  float last = start;
  bool falling = true;
  for (int i = 0; i < 1000 && agent->remainingDistance() > stop; ++i) {
    host.step();
    // The flag gathers the result over the frames, so a rise in any one of them fails the test
    // once, after the walk.
    falling = falling && agent->remainingDistance() <= last + 1e-4f;
    last = agent->remainingDistance();
  }
  // The loop above ends on reaching the stopping distance, when the agent may still be moving; the
  // velocity checks need it at rest.
  walkUntilStopped(*agent);

  EXPECT_TRUE(falling);
  EXPECT_LE(agent->remainingDistance(), stop + 1e-3f);
  // Bounds the stop from the other side: with a stopping distance of 1.5 the agent must not creep
  // closer than 1.25.
  EXPECT_GT(agent->remainingDistance(), stop - 0.25f);
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_EQ(agent->desiredVelocity(), Vec3{});
  // At the end no wall lies between agent and target, so the path left is a straight line.
  EXPECT_NEAR(Vec3::distance(agent->transform().position(), target), agent->remainingDistance(),
              0.05f);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavAgentStopTest,
                         ::testing::Values(StopCase{0}, StopCase{1.5f}));

TEST_F(NavAgentTest, SpeedRampsUpAtTheAccelerationAndNeverPassesTheSpeed) {
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 9});
  agent->setSpeed(3);
  agent->setAcceleration(2);
  ASSERT_TRUE(agent->setDestination({9, 0, 9}));

  host.step(10);
  EXPECT_NEAR(agent->velocity().length(), 10 * 2 * TestHost::kFrame, 1e-4f);
  // Each frame raises the speed first and then moves, so frame k covers 2 * k * kFrame² and ten
  // frames add up to 1 + 2 + ... + 10 = 55 such parts.
  EXPECT_NEAR(agent->transform().position().x - 1, 2 * TestHost::kFrame * TestHost::kFrame * 55,
              1e-3f);
  // The desired velocity is already at full speed while the actual one is still ramping up.
  EXPECT_NEAR(agent->desiredVelocity().length(), 3, 1e-4f);
  float fastest = 0;
  for (int i = 0; i < 100; ++i) {
    host.step();
    fastest = std::max(fastest, agent->velocity().length());
  }
  EXPECT_NEAR(fastest, 3, 1e-4f);
}

TEST_F(NavAgentTest, ItSlowsDownBeforeTheEndInsteadOfOvershooting) {
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 9});
  // Over 8 m at 4 m/s² the speed can peak at sqrt(2 * 4 * 4), about 5.7, so braking has to start
  // near the middle of the way.
  agent->setSpeed(6);
  agent->setAcceleration(4);
  ASSERT_TRUE(agent->setDestination({9, 0, 9}));
  float maxX = 0;
  // Starts above any speed reached, so an agent that never gets past x = 8.5 fails the check too.
  float slowest = 100;
  for (int i = 0; i < 400; ++i) {
    host.step();
    maxX = std::max(maxX, agent->transform().position().x);
    if (agent->transform().position().x > 8.5f && agent->remainingDistance() > 0) {
      slowest = std::min(slowest, agent->velocity().length());
    }
  }
  EXPECT_LE(maxX, 9 + 1e-3f);
  EXPECT_LT(slowest, 2.5f);  // v² = 2·a·d: 4 m/s² leaves at most 2 m/s within half a metre
}

TEST_F(NavAgentTest, AnAgentWithSpeedZeroStandsStill) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  agent->setSpeed(0);
  ASSERT_TRUE(agent->setDestination({8, 0, 2}));
  const float remaining = agent->remainingDistance();

  host.step(50);

  EXPECT_EQ(agent->transform().position(), (Vec3{2, 0, 2}));
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
  // Standing still for lack of speed is not arrival: the path is kept.
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavAgentTest, ANewDestinationMidWayReplansFromWhereItStands) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  ASSERT_TRUE(agent->setDestination({8, 0, 2}));
  host.step(40);
  const Vec3 midway = agent->transform().position();
  ASSERT_GT(Vec3::distance(midway, {2, 0, 2}), 1);

  const Vec3 target{1.5f, 0, 3};
  ASSERT_TRUE(agent->setDestination(target));
  EXPECT_EQ(agent->destination(), target);
  // The new target is on the near side of the wall, so a replan from the current position gives a
  // straight line.
  EXPECT_NEAR(agent->remainingDistance(), Vec3::distance(midway, target), 0.05f);
  walkUntilStopped(*agent);

  EXPECT_LT(Vec3::distance(agent->transform().position(), target), 0.01f);
  EXPECT_LT(agent->remainingDistance(), 0.01f);
}

TEST_F(NavAgentTest, ADisabledAgentNeitherMovesNorPlans) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  ASSERT_TRUE(agent->setDestination({8, 0, 2}));
  host.step(5);
  const Vec3 stopped = agent->transform().position();

  agent->setEnabled(false);
  host.step(50);

  EXPECT_EQ(agent->transform().position(), stopped);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  EXPECT_FALSE(agent->setDestination({2, 0, 8}));
  agent->setEnabled(true);
  host.step(10);
  // Enabling the agent again doesn't bring back the old destination; it waits for a new
  // setDestination.
  EXPECT_EQ(agent->transform().position(), stopped);
  EXPECT_TRUE(agent->setDestination({2, 0, 8}));
}

TEST_F(NavAgentTest, ItTurnsTowardsItsMotionAtMostAtTheAngularSpeed) {
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 9});
  agent->setAngularSpeed(90);
  ASSERT_TRUE(agent->setDestination({4, 0, 9}));  // due +x: a quarter turn from facing +z

  host.step();
  EXPECT_NEAR(yawOf(agent->gameObject()), 90 * TestHost::kFrame, 1e-3f);
  // These frames bring the total to 50; the yaw must settle on 90 and not swing past it.
  host.step(49);
  EXPECT_NEAR(yawOf(agent->gameObject()), 90, 1e-3f);
}

TEST_F(NavAgentTest, WithoutRotationUpdatesItKeepsItsHeading) {
  NavMeshAgent* agent = makeAgent(kType, {1, 0, 9});
  agent->setUpdateRotation(false);
  ASSERT_TRUE(agent->setDestination({4, 0, 9}));
  host.step(30);
  // Shows that the agent did walk, so the unchanged yaw is not just that of an idle agent.
  EXPECT_GT(agent->transform().position().x, 1.5f);
  EXPECT_EQ(yawOf(agent->gameObject()), 0);
}

TEST_F(NavAgentTest, ItKeepsTheObjectsHeightAboveTheSurface) {
  NavMeshAgent* agent = makeAgent(kType, {2, 1, 2});  // a body whose origin is at its middle
  // Being 1 above the floor still counts as on the surface, and that offset is kept while walking
  // to a target at y = 0.
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({8, 0, 2}));
  host.step(30);
  EXPECT_GT(Vec3::distance(agent->transform().position(), {2, 1, 2}), 1);
  EXPECT_FLOAT_EQ(agent->transform().position().y, 1);
}

TEST_F(NavAgentTest, AnObjectMovedFromOutsideIsFollowedAndReplannedFrom) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  ASSERT_TRUE(agent->setDestination({2, 0, 8}));
  host.step(10);

  agent->transform().setPosition({8, 0, 2});  // to the far side of the wall
  NavMeshPath path;
  // Planned before the frame, from the new position; the tolerance below covers the bit walked
  // during that frame.
  ASSERT_TRUE(agent->calculatePath({2, 0, 8}, path));
  host.step();
  EXPECT_NEAR(agent->remainingDistance(), pathLength(path), 0.1f);
  // The agent must carry on from x = 8 and not pull the object back to its old place.
  EXPECT_GT(agent->transform().position().x, 7.5f);
  walkUntilStopped(*agent);

  EXPECT_LT(Vec3::distance(agent->transform().position(), {2, 0, 8}), 0.01f);
}

TEST_F(NavAgentTest, WithoutPositionUpdatesItSteersButLeavesTheObjectWhereItIs) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 9});
  agent->setUpdatePosition(false);
  ASSERT_TRUE(agent->setDestination({8, 0, 9}));
  host.step(20);

  EXPECT_EQ(agent->transform().position(), (Vec3{2, 0, 9}));
  EXPECT_GT(agent->desiredVelocity().x, 3);
  EXPECT_NEAR(agent->remainingDistance(), 6, 0.01f);
  // The agent follows the object even here: moved to x = 5, it has 8 - 5 = 3 left.
  agent->transform().setPosition({5, 0, 9});
  host.step();
  EXPECT_NEAR(agent->remainingDistance(), 3, 0.01f);
}

TEST_F(NavAgentTest, WarpPlacesTheAgentAndDropsItsPath) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  ASSERT_TRUE(agent->setDestination({8, 0, 2}));

  ASSERT_TRUE(agent->warp({3, 0.5f, 8}));
  EXPECT_EQ(agent->transform().position(), (Vec3{3, 0.5f, 8}));
  EXPECT_FALSE(agent->hasPath());
  host.step(10);
  EXPECT_EQ(agent->transform().position(), (Vec3{3, 0.5f, 8}));
  // A point off the surface is refused.
  EXPECT_FALSE(agent->warp({40, 0, 40}));
}

TEST_F(NavAgentTest, ADestinationAtItsOwnPositionLeavesNothingToWalk) {
  NavMeshAgent* agent = makeAgent(kType, {2, 0, 2});
  ASSERT_TRUE(agent->setDestination(agent->transform().position()));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
  host.step(5);
  EXPECT_EQ(agent->transform().position(), (Vec3{2, 0, 2}));
}

// The agent keeps only the next few corners; its remaining distance must still be the whole way.
TEST_F(NavTest, AcrossAMazeTheRemainingDistanceIsTheWholeWayLeft) {
  const Maze maze = makeMaze(15);
  makeSurface(kType, 0.4f, maze.boxes);
  NavMeshAgent* agent = makeAgent(kType, maze.cellCenter(0, 0));
  agent->setSpeed(9);
  agent->setAcceleration(40);
  const Vec3 goal = maze.cellCenter(14, 14);
  ASSERT_TRUE(agent->setDestination(goal));
  NavMeshPath path;
  ASSERT_TRUE(agent->calculatePath(goal, path));
  // Makes sure the maze gives far more corners than an agent keeps, or the test would prove
  // little.
  ASSERT_GT(path.corners().size(), 20u) << "a way with many turns";
  float last = agent->remainingDistance();
  for (int frame = 0; frame < 6000 && agent->remainingDistance() > 0.01f; ++frame) {
    host.step();
    ASSERT_LE(agent->remainingDistance(), last + 1e-3f) << frame;
    last = agent->remainingDistance();
    // Replanning from where the agent stands gives an independent measure of the way left; every
    // 15th frame is enough to catch drift.
    if (frame % 15 == 0) {
      ASSERT_TRUE(agent->calculatePath(goal, path));
      EXPECT_NEAR(agent->remainingDistance(), pathLength(path), 0.05f) << frame;
    }
  }
  EXPECT_LT(Vec3::distance(agent->transform().position(), goal), 0.05f);
}

}  // namespace
}  // namespace orb::test
