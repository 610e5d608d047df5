/*
 * Puts a cat on a navigation surface and checks the speed, destination and motor input it chooses
 * as it follows the heroine. The cat measures its distance to the first reachable of four anchors,
 * or to the heroine when none can be reached, and two thresholds on that distance select standing,
 * creeping or running. The stage builds the room; a test then places anchors and sets the joystick
 * or overrides before `begin` builds the surface, adds the components and runs one frame. Whatever
 * should count in that first frame has to be set before `begin`.
 */
#include "game/NPCFollowing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "game/AgentTypes.h"
#include "platform/input/ThirdPersonCharacter.h"
#include "tests/game/CharacterStage.h"

namespace {

using orb::Vec3;

// Far outside the floor: no path leads there.
constexpr Vec3 kOffTheMaze{40, 0, 40};

// The cat at the origin facing +z towards a wall 6 m away, in a room walled all round so that its
// forward ray always hits something; the heroine and her four anchors are placed by the test.
// Nothing runs until `begin`.
class CatStage : public CharacterStage {
 public:
  CatStage() {
    // This wall is kept in a field because one test switches it off to leave the forward ray
    // without a hit.
    frontWall = wall({-9.5f, 0, 6}, {9.5f, 0, 6});
    wall({-9.5f, 0, -9.5f}, {9.5f, 0, -9.5f});
    wall({-9.5f, 0, -9.5f}, {-9.5f, 0, 6});
    wall({9.5f, 0, -9.5f}, {9.5f, 0, 6});
    heroine = body("Mirela", "mirela", 0, -8);
    for (int i = 0; i < 4; ++i) {
      // The anchors all start out of reach, so a test places only those that the cat should find.
      anchors[i] = marker("PositionPlayer" + std::to_string(i + 1), kOffTheMaze);
    }
    stick = joystick();
  }

  void placeAnchor(int index, Vec3 at) { anchors[index]->transform().setPosition(at); }

  // Builds the surface, makes the cat and runs its first frame.
  void begin() {
    // The agent type and the 0.2 radius are repeated on the agent below; the two places have to
    // change together.
    surface(kCatAgentType, 0.2f);
    orb::GameObject* object = body("Cat", "Untagged", 0, 0, 0.2f, 0.6f);
    agent = object->addComponent<orb::NavMeshAgent>();
    agent->setAgentTypeId(kCatAgentType);
    agent->setRadius(0.2f);
    agent->setHeight(0.6f);
    motor = object->addComponent<orb::ThirdPersonCharacter>();
    cat = object->addComponent<NPCFollowing>();
    cat->ThePlayer = heroine;
    cat->PositionPlayer = anchors[0];
    cat->PositionPlayer2 = anchors[1];
    cat->PositionPlayer3 = anchors[2];
    cat->PositionPlayer4 = anchors[3];
    cat->agent = agent;
    cat->character = motor;
    // Runs after the references are set, so an override may reach through `cat.agent`, as the band
    // edge test does to set the stopping distance.
    configure(*cat);
    host.step();
  }

  // Scene overrides applied before the first frame.
  std::function<void(NPCFollowing&)> configure = [](NPCFollowing&) {};

  Vec3 catPosition() const { return cat->transform().position(); }
  // A cat that holds its place has its destination at its own position, so this compares the two
  // instead of looking at the speed.
  bool standsAtHome() const { return flatDistance(agent->destination(), catPosition()) < 0.01f; }

  orb::GameObject* frontWall = nullptr;
  orb::GameObject* heroine = nullptr;
  std::array<orb::GameObject*, 4> anchors{};
  orb::Joystick* stick = nullptr;
  orb::NavMeshAgent* agent = nullptr;
  orb::ThirdPersonCharacter* motor = nullptr;
  NPCFollowing* cat = nullptr;
};

TEST(NPCFollowingTest, StandsNearCreepsALittleFurtherAndRunsBeyond) {
  struct Case {
    float anchorDistance;
    float speed;
    bool home;
  };
  // Creeping keeps the destination at home just as standing does, so only the speed tells these
  // two bands apart. Running is the band that sends the agent to the anchor.
  const Case cases[] = {{0.3f, 0, true},
                        {0.75f, NPCFollowing::kCreepSpeed, true},
                        {3, NPCFollowing::kBaseSpeed, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchorDistance);
    CatStage stage;
    stage.placeAnchor(0, {c.anchorDistance, 0, 0});
    stage.begin();
    EXPECT_NEAR(stage.cat->TargetDistance, c.anchorDistance, 0.05f);
    EXPECT_EQ(stage.agent->speed(), c.speed);
    EXPECT_EQ(stage.standsAtHome(), c.home);
    if (c.home) {
      EXPECT_EQ(stage.motor->lastMove(), Vec3{});
    } else {
      EXPECT_LT(flatDistance(stage.agent->destination(), {3, 0, 0}), 0.05f);
      // The motor gets the agent's wish at full running speed, not its current velocity.
      stage.host.step(2);
      EXPECT_GT(stage.motor->lastMove().length(), 2);
      EXPECT_EQ(stage.motor->lastMove(), stage.agent->desiredVelocity());
      // The anchor lies along +x, so a dot product above 0.9 means a heading within about 26
      // degrees of it.
      EXPECT_GT(Vec3::dot(stage.motor->lastMove().normalized(), Vec3::right()), 0.9f);
    }
  }
}

TEST(NPCFollowingTest, TheBandEdgesBelongToStandingAndRunning) {
  // The measured distance need not be exactly the 0.75 at which the anchor is placed. A first
  // stage therefore records the real value, and the cases set their thresholds from it. This
  // relies on the same layout giving the same float again, which the loop checks with an exact
  // comparison.
  float measured = 0;
  {
    CatStage measuring;
    measuring.placeAnchor(0, {0.75f, 0, 0});
    measuring.begin();
    measured = measuring.cat->TargetDistance;
  }
  struct Case {
    const char* what;
    float close;
    float allowed;
    float stopping;
    float speed;
  };
  // A distance equal to `closeDistance` belongs to standing, and one equal to `allowedDistance`
  // belongs to running; raising the allowance by 0.01 turns that run into a creep. In the last
  // case the stopping distance of 5 exceeds the 0.75 left to go, so the agent has arrived at once:
  // it keeps the running speed, but the motor gets no move.
  const Case cases[] = {
      {"exactly close stops", measured, measured + 1, 0, 0},
      {"exactly allowed runs", measured - 0.1f, measured, 0, NPCFollowing::kBaseSpeed},
      {"just under allowed creeps", measured - 0.1f, measured + 0.01f, 0,
       NPCFollowing::kCreepSpeed},
      {"arrived at exactly allowed idles", measured - 0.1f, measured, 5, NPCFollowing::kBaseSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CatStage stage;
    stage.placeAnchor(0, {0.75f, 0, 0});
    stage.configure = [&c](NPCFollowing& cat) {
      cat.closeDistance = c.close;
      cat.allowedDistance = c.allowed;
      cat.agent->setStoppingDistance(c.stopping);
    };
    stage.begin();
    EXPECT_EQ(stage.cat->TargetDistance, measured);
    EXPECT_EQ(stage.agent->speed(), c.speed);
    // Idling on arrival does not send the cat home: the destination is still the anchor.
    if (c.stopping > 0) {
      EXPECT_EQ(stage.motor->lastMove(), Vec3{});
      EXPECT_LT(flatDistance(stage.agent->destination(), {0.75f, 0, 0}), 0.01f);
    }
  }
}

TEST(NPCFollowingTest, ArrivedButStillFarItHeadsForWhatItsRaySaw) {
  CatStage stage;
  // The first anchor cannot be reached, so no run ever gets a path; the second is far.
  stage.placeAnchor(1, {5, 0, 0});
  stage.begin();
  EXPECT_GT(stage.cat->TargetDistance, stage.cat->allowedDistance);
  // The wall runs along z = 6 and the ray is expected to end 0.1 short of that line, at its near
  // face, z = 5.9.
  EXPECT_NEAR(stage.cat->Shot.point.z, 6 - 0.1f, 0.01f);
  EXPECT_LT(flatDistance(stage.agent->destination(), stage.cat->Shot.point), 0.01f);
}

TEST(NPCFollowingTest, RunningSpeedGrowsWithTheJoystick) {
  struct Case {
    float x, y;
    float k;
  };
  // The gain is scaled by the larger of the two absolute axis values, not by their sum or length.
  // For {-0.6, 0.8} that is 0.8 * 16/3, about 4.27, which makes the speed about 17.27; a length of
  // 1 would have given 18.33.
  const Case cases[] = {
      {0, 0, 0},
      {1, 0, NPCFollowing::kJoystickGain},
      {0, -1, NPCFollowing::kJoystickGain},
      {-0.6f, 0.8f, 0.8f * NPCFollowing::kJoystickGain},
      {0.5f, 0.25f, 0.5f * NPCFollowing::kJoystickGain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    CatStage stage;
    stage.placeAnchor(0, {4, 0, 0});
    stage.stick->setAxes(c.x, c.y);
    stage.begin();
    // The same k is added to three different bases, so speed, acceleration and turning rate grow
    // by equal amounts.
    EXPECT_FLOAT_EQ(stage.agent->speed(), c.k + 13);
    EXPECT_FLOAT_EQ(stage.agent->acceleration(), c.k + 12);
    EXPECT_FLOAT_EQ(stage.agent->angularSpeed(), c.k + 10);
    EXPECT_FLOAT_EQ(stage.cat->x, std::abs(stage.stick->horizontal()));
    EXPECT_FLOAT_EQ(stage.cat->y, std::abs(stage.stick->vertical()));
  }
  EXPECT_FLOAT_EQ(NPCFollowing::kJoystickGain, 16.0f / 3.0f);
}

TEST(NPCFollowingTest, TheFirstReachableAnchorInOrderIsMeasured) {
  struct Case {
    const char* what;
    std::array<Vec3, 4> anchors;
    float measured;
  };
  // In the first three cases a nearer anchor comes after the expected one. Choosing by distance
  // would measure 1.5 where 3 or 2.5 is due, so only the order of the anchors can give the right
  // result.
  const Case cases[] = {
      {"the first", {Vec3{3, 0, 0}, Vec3{2, 0, 0}, Vec3{1.5f, 0, 0}, kOffTheMaze}, 3},
      {"the second, not the nearest",
       {kOffTheMaze, Vec3{2.5f, 0, 0}, Vec3{1.5f, 0, 0}, kOffTheMaze},
       2.5f},
      {"the third before the fourth",
       {kOffTheMaze, kOffTheMaze, Vec3{2.5f, 0, 0}, Vec3{-1.5f, 0, 0}},
       2.5f},
      {"the fourth", {kOffTheMaze, kOffTheMaze, kOffTheMaze, Vec3{-2, 0, 0}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CatStage stage;
    for (int i = 0; i < 4; ++i) {
      stage.placeAnchor(i, c.anchors[i]);
    }
    stage.begin();
    EXPECT_NEAR(stage.cat->TargetDistance, c.measured, 0.05f);
  }
}

TEST(NPCFollowingTest, WithOnlyTheHeroineReachableItMeasuresToHer) {
  CatStage stage;
  stage.heroine->transform().setPosition({4, 0.8f, 0});
  stage.begin();
  EXPECT_NEAR(stage.cat->TargetDistance, 4, 0.1f);
  // She supplies the distance, and 4 is enough for the running band, but she does not become the
  // destination.
  EXPECT_EQ(stage.agent->speed(), NPCFollowing::kBaseSpeed);
  EXPECT_GT(flatDistance(stage.agent->destination(), {4, 0, 0}), 1)
      << "a run goes to the first anchor, never to the heroine";
}

TEST(NPCFollowingTest, WithNoAnchorReachableTheCatStops) {
  CatStage stage;
  // She starts inside the room, so she has to be moved out too; otherwise the cat would measure to
  // her as in the test above.
  stage.heroine->transform().setPosition(kOffTheMaze);
  stage.begin();
  EXPECT_EQ(stage.cat->TargetDistance, 0);
  EXPECT_EQ(stage.agent->speed(), 0);
  const Vec3 before = stage.catPosition();
  stage.host.run(1);
  EXPECT_LT(flatDistance(stage.catPosition(), before), 0.01f);
  EXPECT_EQ(stage.motor->lastMove(), Vec3{});
}

TEST(NPCFollowingTest, WithoutAHitTheBandStandsWhileTheSpeedFollowsTheJoystick) {
  CatStage stage;
  stage.placeAnchor(0, {0.3f, 0, 0});
  stage.begin();
  ASSERT_EQ(stage.agent->speed(), 0);
  const float measured = stage.cat->TargetDistance;

  // From here the ray meets nothing. An anchor at 5 would mean a run if it were measured, so the
  // unchanged distance and the destination at home show that the earlier band still holds.
  stage.frontWall->setActive(false);
  stage.placeAnchor(0, {5, 0, 0});
  stage.stick->setAxes(1, 0);
  stage.host.step(2);
  EXPECT_EQ(stage.cat->TargetDistance, measured);
  // The speed is set even though the cat stands: 13 + 1 * 16/3, about 18.33.
  EXPECT_FLOAT_EQ(stage.agent->speed(), 13 + NPCFollowing::kJoystickGain);
  EXPECT_TRUE(stage.standsAtHome());
}

TEST(NPCFollowingTest, FollowsTheHeroineAcrossTheRoomAndSettlesNearHer) {
  CatStage stage;
  stage.heroine->transform().setPosition({5, 0.8f, 3});
  stage.placeAnchor(0, {5, 0, 2.5f});
  stage.begin();
  stage.host.run(4);
  EXPECT_LT(flatDistance(stage.catPosition(), {5, 0, 2.5f}), stage.cat->allowedDistance);
  // The joystick is at rest, so a run would be at exactly the base speed; a lower one means that
  // the cat has left the running band.
  EXPECT_LT(stage.agent->speed(), NPCFollowing::kBaseSpeed);
}

}  // namespace
