/*
 * Runs a queen on a navigation surface and checks when she chases the heroine, patrols her control
 * points or stands still. A chase starts when her forward ray hits something nearer than the
 * detection distance and the walking path to the heroine is shorter than that same distance. A
 * test adds walls and control points first; `begin` then builds the surface, places the
 * characters, stores "TimerRunning" and runs one frame. Speed, acceleration and destination tell
 * the states apart.
 */
#include "game/NPCQueen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/AgentTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tests/game/CharacterStage.h"

namespace {

using orb::Vec3;

// A queen on her own surface in the 20 m room, facing +z from the origin, with the heroine
// somewhere in the room. Nothing runs until `begin`.
class QueenStage : public CharacterStage {
 public:
  explicit QueenStage(float detection = 4) : detectionDistance(detection) {}

  void addControlPoint(float x, float z) {
    points.push_back(marker("Point" + std::to_string(points.size()), {x, 0, z}));
  }

  // Builds the surface, places the characters and runs the queen's first frame.
  // "TimerRunning" is left unset when `timerRunning` is empty.
  void begin(Vec3 heroineAt, std::optional<int> timerRunning = 1) {
    // Walls are added before `begin` so that they stand when the surface is built and the paths
    // lead round them.
    surface(kQueenAgentType, 0.3f);
    heroine = body("Mirela", "mirela", heroineAt.x, heroineAt.z);
    orb::GameObject* object = body("Queen", "reina", 0, 0);
    agent = object->addComponent<orb::NavMeshAgent>();
    agent->setAgentTypeId(kQueenAgentType);
    agent->setRadius(0.3f);
    agent->setHeight(1.6f);
    agent->setSpeed(3);
    agent->setAcceleration(8);
    queen = object->addComponent<NPCQueen>();
    queen->detectionDistance = detectionDistance;
    // The points are handed over in the order they were added, so an index into `points` means the
    // same point as the queen's `destPoint`.
    for (orb::GameObject* point : points) {
      queen->controlPoints.emplace_back(point);
    }
    // Stored before the first frame, because the queen's behaviour in that frame already depends
    // on it.
    if (timerRunning) {
      host.prefs().setInt("TimerRunning", *timerRunning);
    }
    host.step();
  }

  // The test is exact equality with the constant, so a queen at patrol speed or at 0 does not
  // count as chasing.
  bool chasing() const { return agent->speed() == NPCQueen::kChaseSpeed; }
  Vec3 queenPosition() const { return queen->transform().position(); }

  float detectionDistance;
  std::vector<orb::GameObject*> points;
  orb::GameObject* heroine = nullptr;
  orb::NavMeshAgent* agent = nullptr;
  NPCQueen* queen = nullptr;
};

// The index of the control point nearest `at`.
int nearestPoint(const QueenStage& stage, Vec3 at) {
  // Needs at least one control point. On equal distances the lower index stays, since only a
  // strictly nearer point replaces it.
  int best = 0;
  for (int i = 1; i < static_cast<int>(stage.points.size()); ++i) {
    if (flatDistance(stage.points[i]->transform().position(), at) <
        flatDistance(stage.points[best]->transform().position(), at)) {
      best = i;
    }
  }
  return best;
}

TEST(NPCQueenTest, ChasesAHeroineInFrontWhoIsCloseByWalkingDistance) {
  QueenStage stage;
  stage.addControlPoint(-8, -8);
  stage.begin({0, 0, 2.5f});
  EXPECT_TRUE(stage.chasing());
  EXPECT_EQ(stage.agent->acceleration(), NPCQueen::kChaseAcceleration);
  EXPECT_NEAR(stage.queen->TargetDistance, 2.5f, 0.2f);
  EXPECT_LT(flatDistance(stage.agent->destination(), stage.heroine->transform().position()), 0.05f);
  EXPECT_EQ(stage.queen->TheTarget.get(), stage.heroine);

  // She runs into the heroine (whose contact, not the Queen, ends the level).
  float closest = flatDistance(stage.queenPosition(), stage.heroine->transform().position());
  // The closest approach is kept, not the last distance, because what happens after the contact
  // does not matter here.
  for (int frame = 0; frame < 50; ++frame) {
    stage.host.step();
    closest = std::min(closest,
                       flatDistance(stage.queenPosition(), stage.heroine->transform().position()));
  }
  EXPECT_LT(closest, 0.6f);
}

TEST(NPCQueenTest, IgnoresAHeroineCloseBehindAWallWhoIsFarToWalk) {
  QueenStage stage;
  // The heroine is 2.5 away in a straight line, but the way round an end of this wall is about 6.1
  // + 6.2 = 12.3, far beyond the detection distance of 4.
  stage.wall({-6, 0, 1}, {6, 0, 1});
  stage.addControlPoint(-8, -8);
  stage.begin({0, 0, 2.5f});
  EXPECT_FALSE(stage.chasing());
  // Measured around the wall, not through it.
  EXPECT_GT(stage.queen->TargetDistance, 10);
  // The ray does hit the wall within range, so the walking distance alone keeps the queen from
  // chasing.
  EXPECT_GT(stage.queen->Shot.distance, 0.3f);
  EXPECT_LT(stage.queen->Shot.distance, 1);

  stage.host.run(1);
  EXPECT_FALSE(stage.chasing());
}

TEST(NPCQueenTest, ChasesBehindAWallWhenTheWayRoundIsShort) {
  QueenStage stage(8);
  // Round this shorter wall the way is about 1.8 + 2.1 = 3.9, plus some clearance at the corner.
  // That is longer than the straight 2.5 but well below the detection distance of 8 set here.
  stage.wall({-1.5f, 0, 1}, {1.5f, 0, 1});
  stage.addControlPoint(-8, -8);
  stage.begin({0, 0, 2.5f});
  EXPECT_TRUE(stage.chasing());
  EXPECT_GT(stage.queen->TargetDistance, 3);
  EXPECT_LT(stage.queen->TargetDistance, 8);
}

TEST(NPCQueenTest, BothTestsAreStrictAtTheDetectionDistance) {
  float walked = 0;
  {
    // A detection distance of 100 makes the chase certain, so this stage can record the exact
    // walking distance from which the cases are built.
    QueenStage measuring(100);
    measuring.addControlPoint(-8, -8);
    measuring.begin({0, 0, 3});
    ASSERT_TRUE(measuring.chasing());
    walked = measuring.queen->TargetDistance;
  }
  struct Case {
    float detection;
    bool chases;
  };
  // A limit equal to the walked distance must not start a chase, while 0.01 more must.
  const Case cases[] = {{walked, false}, {walked + 0.01f, true}, {walked - 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detection);
    QueenStage stage(c.detection);
    stage.addControlPoint(-8, -8);
    stage.begin({0, 0, 3});
    EXPECT_EQ(stage.chasing(), c.chases);
  }
}

TEST(NPCQueenTest, AnythingInFrontWithinRangeOpensTheWalkingDistanceTest) {
  struct Case {
    const char* what;
    float wallAhead;
    bool chases;
  };
  // A `wallAhead` of 0 builds no wall. The heroine is 1.2 to the side in each case, near enough on
  // foot, so the ray alone decides: a hit at 2 is within the detection distance of 4, a hit at 6
  // is not. The ray test does not ask what was hit, so a wall can open a chase of a heroine whom
  // the ray misses.
  const Case cases[] = {
      {"nothing ahead", 0, false},
      {"a wall ahead out of range", 6, false},
      {"a wall ahead in range", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QueenStage stage;
    if (c.wallAhead > 0) {
      stage.wall({-3, 0, c.wallAhead}, {3, 0, c.wallAhead});
    }
    stage.addControlPoint(-8, -8);
    // Right beside her: close to walk to, but not what her ray sees.
    stage.begin({1.2f, 0, 0});
    EXPECT_EQ(stage.chasing(), c.chases);
  }
}

TEST(NPCQueenTest, StandsStillWhileTheClockIsNotRunning) {
  // Only the value 1 means a running clock; 0, 2 and a missing entry all have to hold the queen
  // still.
  for (std::optional<int> timerRunning :
       {std::optional<int>{0}, std::optional<int>{2}, std::optional<int>{}}) {
    SCOPED_TRACE(timerRunning.value_or(-1));
    QueenStage stage;
    stage.addControlPoint(5, 5);
    // The heroine stands close in front, so only the clock can be what holds the queen back.
    stage.begin({0, 0, 1.5f}, timerRunning);
    const Vec3 before = stage.queenPosition();
    stage.host.run(2);
    EXPECT_LT(flatDistance(stage.queenPosition(), before), 0.01f);
    EXPECT_EQ(stage.agent->speed(), 0);

    stage.host.prefs().setInt("TimerRunning", 1);
    stage.host.step();
    EXPECT_TRUE(stage.chasing()) << "the heroine is close in front";
  }
}

TEST(NPCQueenTest, LeavingTheStopTakesTheNextPointAtPatrolSpeed) {
  QueenStage stage;
  stage.addControlPoint(6, 0);
  stage.addControlPoint(0, 6);
  stage.addControlPoint(-6, 0);
  // The heroine is about 11.3 away, beyond the detection distance, so no chase mixes with the
  // patrol. Point 0 is taken at the start even though the clock is stopped.
  stage.begin({-8, 0, -8}, 0);
  stage.host.run(1);
  stage.host.prefs().setInt("TimerRunning", 1);
  stage.host.step();
  // The leg to point 0 cut by the stop is not resumed.
  EXPECT_EQ(stage.agent->speed(), NPCQueen::kPatrolSpeed);
  EXPECT_EQ(stage.agent->acceleration(), NPCQueen::kPatrolAcceleration);
  EXPECT_EQ(nearestPoint(stage, stage.agent->destination()), 1);
}

TEST(NPCQueenTest, PatrolsTheControlPointsInOrderAndFacesHerWay) {
  QueenStage stage(1);
  stage.addControlPoint(4, 0);
  stage.addControlPoint(4, 4);
  stage.addControlPoint(0, 4);
  stage.begin({-8, 0, -8});
  // The list starts with the current destination and grows only when the destination changes, so
  // the many frames of one leg add a single entry.
  std::vector<int> visited{nearestPoint(stage, stage.agent->destination())};
  // The frame limit makes a queen who gets stuck fail on the final comparison instead of looping
  // for ever.
  for (int frame = 0; frame < 50 * 40 && visited.size() < 6; ++frame) {
    stage.host.step();
    const int target = nearestPoint(stage, stage.agent->destination());
    if (target != visited.back()) {
      visited.push_back(target);
      EXPECT_EQ(stage.agent->speed(), NPCQueen::kPatrolSpeed);
      // In ordered patrol `destPoint` already names the point after the current target: on the way
      // to point 2 it is (2 + 1) % 3 = 0.
      EXPECT_EQ(stage.queen->destPoint, (target + 1) % 3);
    }
    const Vec3 velocity = stage.agent->velocity();
    // The facing is checked only while she moves at a fair pace, since a velocity near zero gives
    // no useful direction. A dot product above 0.99 allows about 8 degrees.
    if (Vec3{velocity.x, 0, velocity.z}.length() > 0.5f) {
      EXPECT_GT(Vec3::dot(stage.queen->transform().forward(), velocity.normalized()), 0.99f);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST(NPCQueenTest, APointWithinTheArrivalDistanceCountsAsReached) {
  QueenStage stage(1);
  stage.addControlPoint(3, 0);
  stage.addControlPoint(-3, 0);
  stage.begin({-8, 0, -8});
  // She halts 0.25 m short of each point, inside the arrival distance.
  stage.agent->setStoppingDistance(0.25f);
  std::vector<int> visited{nearestPoint(stage, stage.agent->destination())};
  for (int frame = 0; frame < 50 * 20 && visited.size() < 3; ++frame) {
    stage.host.step();
    const int target = nearestPoint(stage, stage.agent->destination());
    if (target != visited.back()) {
      visited.push_back(target);
    }
  }
  // The second and third entries each need an arrival that is counted from 0.25 away. If it were
  // not counted, she would halt before point 0 and the list would stay at {0}.
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 0}));
}

TEST(NPCQueenTest, AfterLosingTheHeroineSheWalksToWhereSheWasSeenThenPatrols) {
  QueenStage stage;
  stage.addControlPoint(-5, -5);
  stage.addControlPoint(5, -5);
  stage.begin({0, 0, 3});
  ASSERT_TRUE(stage.chasing());
  // Taken before the heroine is moved away, as this is the place the queen must still walk to.
  const Vec3 lastSeen = stage.heroine->transform().position();
  stage.heroine->transform().setPosition({8, 0.8f, -8});

  int frames = 0;
  // The queen keeps her chase speed until she reaches the place where the heroine was last seen,
  // so the end of `chasing()` marks her arrival. The limit of 250 frames turns a queen who never
  // gets there into the failure below.
  while (stage.chasing() && frames++ < 50 * 5) {
    stage.host.step();
  }
  ASSERT_FALSE(stage.chasing()) << "never arrived";
  EXPECT_LE(flatDistance(stage.queenPosition(), lastSeen), NPCQueen::kArrivalDistance + 0.05f);
  EXPECT_EQ(stage.agent->speed(), NPCQueen::kPatrolSpeed);
  EXPECT_EQ(stage.agent->acceleration(), NPCQueen::kPatrolAcceleration);
  // Point 0 was taken at start; the chase interrupted it.
  EXPECT_EQ(nearestPoint(stage, stage.agent->destination()), 1);
}

TEST(NPCQueenTest, AHeroineOffTheSurfaceIsNotChasedAndKeepsTheLastDistance) {
  QueenStage stage;
  // The wall satisfies the ray test, so the missing path is the only thing that prevents a chase.
  stage.wall({-3, 0, 1}, {3, 0, 1});
  stage.addControlPoint(-8, -8);
  // Outside the floor: no path to her.
  stage.begin({30, 0, 0});
  EXPECT_LT(stage.queen->Shot.distance, stage.detectionDistance);
  EXPECT_FALSE(stage.chasing());
  EXPECT_EQ(stage.queen->TargetDistance, 0);
  // A value that no path here would give shows that the field is left alone when no path is found,
  // and not written with 0 again.
  stage.queen->TargetDistance = 42;
  stage.host.step(5);
  EXPECT_EQ(stage.queen->TargetDistance, 42);
  EXPECT_FALSE(stage.chasing());
}

TEST(NPCQueenTest, AQueenWithoutControlPointsLogsOnceAndStands) {
  QueenStage stage;
  stage.begin({-8, 0, -8});
  const Vec3 before = stage.queenPosition();
  stage.host.run(2);
  EXPECT_LT(flatDistance(stage.queenPosition(), before), 0.01f);
  // The count is taken after a long run, so a message repeated in each frame would fail here.
  EXPECT_EQ(orb::Log::count("has no control points"), 1u);
}

TEST(NPCQueenTest, TheHeroineGoneMidLevelLeavesHerPatrolling) {
  QueenStage stage;
  stage.addControlPoint(5, 0);
  stage.addControlPoint(-5, 0);
  stage.begin({-8, 0, -8});
  orb::destroy(stage.heroine);
  // Cleared after the heroine is destroyed, so the check below sees only what the following frames
  // log.
  orb::Log::clear();
  stage.host.run(3);
  EXPECT_FALSE(orb::Log::contains("destroyed or unset"));
  // The queen started at the origin, so her distance from it shows that she went on walking.
  EXPECT_GT(flatDistance(stage.queenPosition(), Vec3{}), 0.5f);
}

TEST(NPCQueenTest, RandomPatrolDrawsEveryPointAndMayRepeat) {
  QueenStage stage;
  stage.addControlPoint(4, 0);
  stage.addControlPoint(4, 4);
  stage.addControlPoint(0, 4);
  // With the clock stopped and no frames run in the loop, the points change only through the
  // direct calls below.
  stage.begin({-8, 0, -8}, 0);
  stage.queen->aleatoryMode = true;
  // A fixed seed makes the counts below the same on each run.
  orb::Random::seed(7);
  std::array<int, 3> drawn{};
  int repeats = 0;
  int previous = -1;
  for (int i = 0; i < 900; ++i) {
    stage.queen->GoToNextPoint();
    const int point = stage.queen->destPoint;
    ASSERT_GE(point, 0);
    ASSERT_LT(point, 3);
    ++drawn[point];
    repeats += point == previous ? 1 : 0;
    previous = point;
    // In random mode `destPoint` is the point she is heading for now, unlike ordered patrol, where
    // it is the one after.
    EXPECT_EQ(nearestPoint(stage, stage.agent->destination()), point);
  }
  for (int count : drawn) {
    // An even draw gives 900 / 3 = 300 for each point with a standard deviation of about 14, so
    // the limits of 60 either way leave room for chance but not for a lopsided draw.
    EXPECT_GT(count, 240);
    EXPECT_LT(count, 360);
  }
  // Independent draws repeat the previous point about one time in three, near 300; a rule against
  // repeats would give 0.
  EXPECT_GT(repeats, 200);
}

TEST(NPCQueenTest, RandomPatrolWithOnePointAlwaysDrawsIt) {
  QueenStage stage;
  stage.addControlPoint(4, 4);
  stage.begin({-8, 0, -8}, 0);
  stage.queen->aleatoryMode = true;
  for (int i = 0; i < 20; ++i) {
    stage.queen->GoToNextPoint();
    // With one point, index 0 is the only valid result, so a draw that could reach the size of the
    // list would show up here.
    EXPECT_EQ(stage.queen->destPoint, 0);
  }
}

TEST(NPCQueenTest, PathLengthSumsTheCornersOfAnyPathFound) {
  using orb::NavMeshPathStatus;
  struct Case {
    std::vector<Vec3> corners;
    NavMeshPathStatus status;
    float length;
  };
  const std::vector<Vec3> bend{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
  // The bend measures 3 + 4 = 7, and a partial path counts just like a complete one, while an
  // invalid path gives 0 whatever corners it holds. Fewer than two corners have no segment and
  // give 0. The last case climbs by 2 and then repeats a corner, which shows that height counts
  // and that a duplicate adds nothing.
  const Case cases[] = {
      {bend, NavMeshPathStatus::PathComplete, 7},
      {bend, NavMeshPathStatus::PathPartial, 7},
      {bend, NavMeshPathStatus::PathInvalid, 0},
      {{{1, 2, 3}}, NavMeshPathStatus::PathComplete, 0},
      {{}, NavMeshPathStatus::PathComplete, 0},
      {{{0, 0, 0}, {0, 2, 0}, {0, 2, 0}}, NavMeshPathStatus::PathComplete, 2},
  };
  for (const Case& c : cases) {
    orb::NavMeshPath path;
    path.assign(c.corners, c.status);
    EXPECT_FLOAT_EQ(NPCQueen::GetPathLength(path), c.length);
  }
  EXPECT_EQ(NPCQueen::GetPathLength(orb::NavMeshPath{}), 0);
}

}  // namespace
