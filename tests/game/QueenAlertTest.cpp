// The Queen's chase signal follows her agent's pace: shown at chase speed, hidden otherwise.
#include <gtest/gtest.h>

#include "game/NPCQueen.h"
#include "game/QueenAlert.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestHost.h"

namespace {

// One queen goes through the whole table, so each row also tests the change from the row before:
// the signal has to come on, go off and come on again.
TEST(QueenAlertTest, TheMarkAndTheTintShowWhileSheChasesAndGoWhenSheStops) {
  orb::test::TestHost host;
  orb::GameObject* queen = orb::GameObject::create("Queen");
  auto* agent = queen->addComponent<orb::NavMeshAgent>();
  auto* body = queen->addComponent<orb::MeshRenderer>();
  orb::GameObject* mark =
      orb::GameObject::create("ChaseAlert", orb::Activation::Active, &queen->transform());
  mark->addComponent<orb::MeshRenderer>();
  auto* alert = queen->addComponent<QueenAlert>();
  // The three links are set by hand before the first step, since the alert reads the agent's speed
  // and changes the body and the mark through them.
  alert->agent = agent;
  alert->body = body;
  alert->mark = mark;

  const struct {
    float speed;
    bool chasing;
  } table[] = {{NPCQueen::kPatrolSpeed, false},
               {NPCQueen::kChaseSpeed, true},
               {0, false},
               {NPCQueen::kChaseSpeed, true},
               {NPCQueen::kPatrolSpeed, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.speed);
    agent->setSpeed(row.speed);
    host.step();
    EXPECT_EQ(alert->chasing(), row.chasing);
    EXPECT_EQ(mark->activeSelf(), row.chasing);
    const orb::Color tint = body->material().color;
    // The tint lowers green and leaves red at full, so she turns redder without getting darker in
    // red.
    EXPECT_EQ(tint.g < 1, row.chasing) << "her dress burns redder only while she chases";
    EXPECT_FLOAT_EQ(tint.r, 1);
  }
}

}  // namespace
