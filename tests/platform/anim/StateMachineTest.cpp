/*
 * Checks StateMachine's change rules by recording what its actions do. The fixture registers three
 * states whose enter and exit actions append to a shared journal, so a test can compare the exact
 * order of calls. Where only one change is of interest, the journal is cleared after the setup
 * change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/StateMachine.h"
#include "platform/core/Log.h"

namespace orb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    Log::clear();
    for (const char* name : {"Ready", "Running", "Paused"}) {
      // The lambdas copy the name pointer, which stays valid after the loop because it points to a
      // string literal.
      machine.addState(
          name, [this, name] { journal.push_back(std::string("enter ") + name); },
          [this, name] { journal.push_back(std::string("exit ") + name); });
    }
  }

  std::vector<std::string> journal;
  StateMachine machine;
};

TEST_F(StateMachineTest, StartsInNoStateAndTheFirstChangeOnlyEnters) {
  // Before the first change there is no state to exit, and the current name reads as empty.
  EXPECT_EQ(machine.current(), "");
  EXPECT_TRUE(machine.change("Ready"));
  EXPECT_TRUE(machine.is("Ready"));
  EXPECT_THAT(journal, ElementsAre("enter Ready"));
}

TEST_F(StateMachineTest, AChangeExitsTheOldStateBeforeEnteringTheNew) {
  machine.change("Ready");
  journal.clear();
  EXPECT_TRUE(machine.change("Running"));
  EXPECT_THAT(journal, ElementsAre("exit Ready", "enter Running"));
  EXPECT_EQ(machine.current(), "Running");
}

TEST_F(StateMachineTest, ChangingToTheCurrentOrAnUnknownStateDoesNothing) {
  machine.change("Running");
  journal.clear();
  EXPECT_FALSE(machine.change("Running"));
  EXPECT_FALSE(machine.change("Won"));
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_TRUE(machine.is("Running"));
  EXPECT_TRUE(Log::contains("no state 'Won'"));
}

TEST_F(StateMachineTest, AnEnterActionMayChangeStateAgain) {
  // Calls change() from inside another change(). Won has no exit action, so leaving it adds
  // nothing to the journal.
  machine.addState("Won", [this] { machine.change("Ready"); });
  machine.change("Running");
  journal.clear();
  machine.change("Won");
  EXPECT_TRUE(machine.is("Ready"));
  EXPECT_THAT(journal, ElementsAre("exit Running", "enter Ready"));
}

TEST_F(StateMachineTest, AnActionMayRegisterStatesWhileItRuns) {
  machine.addState("Grow", [this] {
    for (int i = 0; i < 64; ++i) {
      machine.addState("Extra" + std::to_string(i));
    }
    // Uses the captured this after 64 registrations, so the running action must stay usable while
    // the machine's set of states grows.
    journal.push_back("grown");
  });
  machine.change("Grow");
  EXPECT_THAT(journal, ElementsAre("grown"));
  EXPECT_TRUE(machine.change("Extra63"));
}

TEST_F(StateMachineTest, StatesWithoutActionsChangeQuietly) {
  machine.addState("Plain");
  machine.change("Plain");
  EXPECT_TRUE(machine.change("Ready"));
  EXPECT_THAT(journal, ElementsAre("enter Ready"));
}

}  // namespace
}  // namespace orb
