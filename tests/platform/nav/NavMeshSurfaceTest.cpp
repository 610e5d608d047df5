/*
 * Checks surface building and path finding: which boxes or colliders yield a walkable surface, how
 * far paths keep from walls, and when a path is complete, partial or invalid. Most tests build a
 * surface from boxes, place an agent of the matching type and ask calculatePath, which fills in a
 * NavMeshPath without moving the agent. Its return value and the path's status say different
 * things: a partial path still returns true, and only a start or target off the surface returns
 * false. The rest look at failed builds, joint builds, point sampling and the lookup by type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/nav/NavFixture.h"

namespace orb::test {
namespace {

// Each surface has one agent radius, so agents of different widths need surfaces of different
// types over the same boxes.
constexpr int kWide = 1;
constexpr int kThin = 2;

// Adds up the straight pieces between corners; fewer than two corners give 0.
float pathLength(const NavMeshPath& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.corners().size(); ++i) {
    length += Vec3::distance(path.corners()[i - 1], path.corners()[i]);
  }
  return length;
}

TEST_F(NavTest, PathAroundAWallIsCompleteAndItsCornersKeepClearOfTheWall) {
  const NavMeshBox wall = wallBox(4.9f, 0, 5.1f, 7);
  makeSurface(kWide, 0.5f, floorWith({wall}));
  NavMeshAgent* agent = makeAgent(kWide, {2, 0, 2});
  NavMeshPath path;

  ASSERT_TRUE(agent->calculatePath({8, 0, 2}, path));

  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners().size(), 3u);
  EXPECT_NEAR(Vec3::distance(path.corners().front(), {2, 0, 2}), 0, 0.05f);
  EXPECT_NEAR(Vec3::distance(path.corners().back(), {8, 0, 2}), 0, 0.05f);
  for (std::size_t i = 1; i < path.corners().size(); ++i) {
    // The agent's centre has to stay its radius of 0.5 away from the wall; 0.05 is left for
    // rounding.
    EXPECT_GT(segmentToBox(path.corners()[i - 1], path.corners()[i], wall), 0.45f) << i;
  }
  // Up past the wall's end and back down.
  EXPECT_GT(pathLength(path), 12.5f);
  EXPECT_TRUE(
      std::any_of(path.corners().begin(), path.corners().end(), [](Vec3 c) { return c.z > 7.3f; }));
}

TEST_F(NavTest, AnEnclosedTargetGivesAPartialPathToTheNearestReachablePoint) {
  // The four walls meet at the corners, so there is no door. Inside, 2.6 m between walls less 0.5
  // on each side leaves 1.6 m walkable: the target is on the surface but cut off from the start,
  // which makes the path partial and not invalid.
  const std::vector<NavMeshBox> room = {wallBox(6, 6, 9, 6.2f), wallBox(6, 8.8f, 9, 9),
                                        wallBox(6, 6, 6.2f, 9), wallBox(8.8f, 6, 9, 9)};
  makeSurface(kWide, 0.5f, floorWith(room));
  NavMeshAgent* agent = makeAgent(kWide, {2, 0, 2});
  NavMeshPath path;

  ASSERT_TRUE(agent->calculatePath({7.5f, 0, 7.5f}, path));

  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  const Vec3 end = path.corners().back();
  EXPECT_TRUE(end.x < 6 || end.z < 6) << end.x << ", " << end.z;
  // Outside the room the walkable floor ends about 5.5, which is 2 from the target straight on and
  // 2.83 at the corner (5.5, 5.5).
  EXPECT_LT(Vec3::distance(end, {7.5f, 0, 7.5f}), 3.0f);
}

TEST_F(NavTest, OffSurfaceTargetsAndStartsFindNoPath) {
  makeSurface(kWide, 0.5f, floorWith({}));
  NavMeshAgent* onFloor = makeAgent(kWide, {2, 0, 2});
  NavMeshAgent* offFloor = makeAgent(kWide, {40, 0, 40});
  NavMeshPath path;
  // Filled beforehand so that the failed call below has something to wipe: status and corners must
  // both be reset.
  path.assign({{1, 0, 1}, {2, 0, 2}}, NavMeshPathStatus::PathComplete);

  EXPECT_FALSE(onFloor->calculatePath({40, 0, 40}, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  // Right over the floor but 30 up, so height counts when looking for the nearest surface point.
  EXPECT_FALSE(onFloor->calculatePath({5, 30, 5}, path));
  EXPECT_FALSE(onFloor->setDestination({40, 0, 40}));
  EXPECT_FALSE(onFloor->hasPath());

  EXPECT_FALSE(offFloor->isOnNavMesh());
  EXPECT_FALSE(offFloor->calculatePath({5, 0, 5}, path));
  EXPECT_FALSE(offFloor->setDestination({5, 0, 5}));
  EXPECT_TRUE(onFloor->isOnNavMesh());
}

TEST_F(NavTest, ANarrowGapIsClosedToAWideAgentAndOpenToAThinOne) {
  // A wall across the floor with a gap 0.6 wide.
  const std::vector<NavMeshBox> boxes =
      floorWith({wallBox(4.9f, 0, 5.1f, 4.8f), wallBox(4.9f, 5.4f, 5.1f, 10)});
  makeSurface(kWide, 0.4f, boxes);  // the Queen's size
  makeSurface(kThin, 0.2f, boxes);  // the cat's
  NavMeshPath wide;
  NavMeshPath thin;

  // A wide agent needs 2 * 0.4 = 0.8 and the gap is 0.6; a thin one needs 0.4 and fits.
  ASSERT_TRUE(makeAgent(kWide, {2, 0, 5})->calculatePath({8, 0, 5}, wide));
  ASSERT_TRUE(makeAgent(kThin, {2, 0, 5})->calculatePath({8, 0, 5}, thin));

  EXPECT_EQ(wide.status(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(wide.corners().back().x, 5);
  EXPECT_EQ(thin.status(), NavMeshPathStatus::PathComplete);
  // For the thin agent the gap is open from z = 5.0 to 5.2, so the way along z = 5 is a straight
  // 6.
  EXPECT_NEAR(pathLength(thin), 6, 0.1f);
}

TEST_F(NavTest, APathAcrossTheMazeKeepsClearOfEveryWall) {
  const Maze maze = makeMaze(15);
  makeSurface(kWide, 0.5f, maze.boxes);
  NavMeshPath path;

  ASSERT_TRUE(
      makeAgent(kWide, maze.cellCenter(0, 0))->calculatePath(maze.cellCenter(14, 14), path));

  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // From corner to corner takes at least 14 + 14 = 28 cell steps of 2 m each.
  EXPECT_GT(pathLength(path), 2 * 28);
  for (std::size_t i = 1; i < path.corners().size(); ++i) {
    // Box 0 is the floor, which every segment lies over at distance 0, so the walls start at 1.
    for (std::size_t w = 1; w < maze.boxes.size(); ++w) {
      ASSERT_GT(segmentToBox(path.corners()[i - 1], path.corners()[i], maze.boxes[w]), 0.3f)
          << "segment " << i << ", wall " << w;
    }
  }
}

TEST_F(NavTest, SurfacesBuiltTogetherEqualSurfacesBuiltOneByOne) {
  const Maze maze = makeMaze(15);
  auto* queen = GameObject::create("Queen")->addComponent<NavMeshSurface>();
  auto* cat = GameObject::create("Cat")->addComponent<NavMeshSurface>();
  cat->setAgentRadius(0.25f);
  // The queen keeps the default radius, which has to be 0.5 for its bytes to match the lone build
  // further down.
  ASSERT_TRUE(NavMeshSurface::buildAll({queen, cat}, maze.boxes));
  NavMeshSurface* queenAlone = makeSurface(3, 0.5f, maze.boxes);
  NavMeshSurface* catAlone = makeSurface(4, 0.25f, maze.boxes);

  auto bytes = [](const NavMeshSurface* s) {
    auto span = s->data()->bytes();
    return std::vector<unsigned char>(span.begin(), span.end());
  };
  EXPECT_EQ(bytes(queen), bytes(queenAlone));
  EXPECT_EQ(bytes(cat), bytes(catAlone));
  // Guards the two checks above: they would also pass if every build gave the same bytes.
  EXPECT_NE(bytes(queen), bytes(cat));
}

TEST_F(NavTest, BuildingFromNothingWalkableFailsWithALogLine) {
  struct Case {
    const char* name;
    std::vector<NavMeshBox> boxes;
  };
  // This box comes with a good floor, so a single bad box must fail the whole build and not just
  // be left out.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"no boxes", {}},
      {"floor narrower than the agent", {floorBox(0, 0, 0.8f, 10)}},
      {"floor too large for a grid", {floorBox(0, 0, 5000, 5000)}},
      {"not a number", {floorBox(0, 0, 10, 10), {{nan, 0, 0}, {1, 1, 1}}}}};
  for (const Case& c : cases) {
    // Each case needs its own log line, not one left over from the case before.
    Log::clear();
    auto* surface = GameObject::create("Surface")->addComponent<NavMeshSurface>();
    EXPECT_FALSE(surface->buildFromBoxes(c.boxes)) << c.name;
    EXPECT_FALSE(surface->built()) << c.name;
    EXPECT_TRUE(Log::contains("NavMeshSurface 'Surface'")) << c.name;
  }
}

TEST_F(NavTest, BuildAllWithAMissingSurfaceBuildsTheOthersAndReportsFailure) {
  auto* queen = GameObject::create("Queen")->addComponent<NavMeshSurface>();
  Log::clear();

  // The null comes first, so the build must go on past it to reach the queen, and still return
  // false.
  EXPECT_FALSE(NavMeshSurface::buildAll({nullptr, queen}, floorWith({})));

  EXPECT_TRUE(queen->built());
  EXPECT_TRUE(Log::contains("a surface to build is missing"));
}

TEST_F(NavTest, SamplePositionFindsTheSurfaceOnlyWithinTheGivenDistance) {
  NavMeshSurface* surface = makeSurface(kWide, 0.5f, floorWith({}));
  Vec3 onSurface;

  // The point is 1 above the floor, inside the 1.5 allowed.
  ASSERT_TRUE(surface->samplePosition({5, 1, 5}, onSurface, 1.5f));
  EXPECT_NEAR(onSurface.x, 5, 1e-3f);
  EXPECT_NEAR(onSurface.y, 0, 0.11f);
  EXPECT_NEAR(onSurface.z, 5, 1e-3f);
  // The floor's edge is a drop: the voxel at the edge and then the agent radius (rounded up to
  // whole voxels) are taken off.
  ASSERT_TRUE(surface->samplePosition({0.2f, 0, 5}, onSurface, 1));
  EXPECT_NEAR(onSurface.x, 0.8f, 0.01f);
  EXPECT_NEAR(onSurface.z, 5, 1e-3f);
  // The nearest walkable point is at x = 0.8, which is 0.6 away: within 1 but not within 0.2.
  EXPECT_FALSE(surface->samplePosition({0.2f, 0, 5}, onSurface, 0.2f));
  EXPECT_FALSE(surface->samplePosition({5, 3, 5}, onSurface, 1));
}

TEST_F(NavTest, ForAgentTypeSkipsInactiveSurfacesAndOtherTypes) {
  NavMeshSurface* wide = makeSurface(kWide, 0.5f, floorWith({}));
  NavMeshSurface* thin = makeSurface(kThin, 0.15f, floorWith({}));

  EXPECT_EQ(NavMeshSurface::forAgentType(kWide), wide);
  EXPECT_EQ(NavMeshSurface::forAgentType(kThin), thin);
  EXPECT_EQ(NavMeshSurface::forAgentType(7), nullptr);
  // The surface stays built; being inactive alone hides it from the lookup.
  thin->gameObject().setActive(false);
  EXPECT_EQ(NavMeshSurface::forAgentType(kThin), nullptr);
}

TEST_F(NavTest, BuildNavMeshReadsTheStaticCollidersOnly) {
  // setSize takes full sizes, where a NavMeshBox holds half extents. The object is returned so
  // that a body can be added to it.
  auto box = [](const char* name, Vec3 at, Vec3 size) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(at);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
  };
  // Centred at -0.1 and 0.2 high, so its top is at y = 0. The wall covers z from 0 to 7, and the
  // crate would close the rest, from 7 to 10, if it were counted.
  box("Floor", {5, -0.1f, 5}, {10, 0.2f, 10});
  box("Wall", {5, 1.25f, 3.5f}, {0.2f, 2.5f, 7});
  // A moving body standing in the way is not part of the surface.
  box("Crate", {5, 1.25f, 8.5f}, {0.2f, 2.5f, 3})->addComponent<Rigidbody>()->setKinematic(true);
  auto* surface = GameObject::create("Surface")->addComponent<NavMeshSurface>();
  surface->setAgentTypeId(kWide);
  NavMeshPath path;

  ASSERT_TRUE(surface->buildNavMesh());
  ASSERT_TRUE(makeAgent(kWide, {2, 0, 2})->calculatePath({8, 0, 2}, path));

  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(pathLength(path), 12.5f);
  // The path must turn in the strip where the crate stands, which shows that the crate was
  // ignored.
  EXPECT_TRUE(std::any_of(path.corners().begin(), path.corners().end(),
                          [](Vec3 c) { return c.z > 7.4f && c.z < 9; }));
}

TEST(NavMeshPathTest, AFreshOrClearedOrEmptyPathIsInvalid) {
  NavMeshPath path;
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  path.assign({{0, 0, 0}, {1, 0, 0}}, NavMeshPathStatus::PathPartial);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  path.clearCorners();
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  // A path without corners can't be complete, so the status passed in is overruled.
  path.assign({}, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace orb::test
