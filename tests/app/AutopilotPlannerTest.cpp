/*
 * Plans routes through small mazes drawn as text and checks each one by replaying it and by
 * comparing its path, length or order of goals with the expected one. A drawing is parsed into a
 * maze, the planner gets that maze with the level's goals and a view of the current state, and the
 * replay starts from the same view. Cells are written as column and row, counted from zero at the
 * top left, so the character at text column 2x+1 of text row 2y+1 belongs to cell {x, y}. Tests
 * that begin in mid-level change the initial view before planning.
 */
#include "app/AutopilotPlanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RouteReplay.h"

namespace {

using ::testing::ElementsAre;

// A drawing that does not parse fails the test with the parser's message and yields an empty maze,
// so the caller can carry on without reading a missing result.
MazeFile mazeOf(const std::string& text) {
  MazeParse parse = MazeFile::parse(text, "planner.maze");
  EXPECT_TRUE(parse) << (parse.error ? parse.error->text() : "");
  return parse ? *parse.maze : MazeFile{};
}

// A planned route from the level's start, checked step by step against the game's rules.
struct Planned {
  // Empty when the planner finds no way. Fault and counters then keep their defaults, so an empty
  // fault proves nothing until the route itself has been asserted.
  std::optional<std::vector<AutopilotLeg>> route;
  std::string fault;
  int coins = 0;
  int cards = 0;
  int potions = 0;
  int narrow = 0;
};

// The counts come from the replay rather than from the planner's own account, so a route that
// claims a coin it never reaches would show up. The replay has to walk the route before its
// counters are read.
Planned planned(const MazeFile& maze, AutopilotGoals goals, const AutopilotView& view) {
  Planned result;
  result.route = AutopilotPlanner(maze, goals).plan(view);
  if (result.route) {
    RouteReplay replay(maze, goals, view);
    result.fault = replay.fault(*result.route);
    result.coins = replay.coinsTaken();
    result.cards = replay.cardsTouched();
    result.potions = replay.potionsDrunk();
    result.narrow = replay.narrowCrossings();
  }
  return result;
}

Planned planned(const MazeFile& maze, AutopilotGoals goals = {}) {
  return planned(maze, goals, AutopilotView::initial(maze));
}

// Keeps just the kind of each leg, in order, for tests that care about the sequence of goals and
// not the cells between.
std::vector<AutopilotTarget> targets(const std::vector<AutopilotLeg>& route) {
  std::vector<AutopilotTarget> kinds;
  for (const AutopilotLeg& leg : route) {
    kinds.push_back(leg.target);
  }
  return kinds;
}

TEST(AutopilotPlannerTest, WalksTheShortestWayToTheRabbit) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|@    |\n"
      "+-+-+ +\n"
      "|R    |\n"
      "+-+-+-+\n");
  const Planned p = planned(maze);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  ASSERT_THAT(targets(*p.route), ElementsAre(AutopilotTarget::Rabbit));
  // The path leaves out the cell she stands on and includes the goal, which makes five steps here.
  EXPECT_EQ(p.route->front().path, (std::vector<MazeCell>{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
}

// There are two ways to the rabbit: two steps straight through the coin at {1, 0}, or four around
// by the lower row. The length therefore tells which one was taken.
const char* const kCoinOnTheWay =
    "+-+-+-+\n"
    "|@ o R|\n"
    "+ +-+ +\n"
    "|     |\n"
    "+-+-+-+\n";

TEST(AutopilotPlannerTest, TakesEveryCoinOfACoinLevel) {
  const Planned p = planned(mazeOf(kCoinOnTheWay), {.coins = true});
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.coins, 1);
  // Length adds up the steps of all legs: one to the coin and one more to the rabbit.
  EXPECT_EQ(AutopilotPlanner::length(*p.route), 2);
}

TEST(AutopilotPlannerTest, GoesAroundCoinsInALevelWithoutTheCoinGoal) {
  const Planned p = planned(mazeOf(kCoinOnTheWay));
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(AutopilotPlanner::length(*p.route), 4);
}

TEST(AutopilotPlannerTest, FetchesTheSuitItemBeforeItsCardAndWalksOnThroughTheCardsCell) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|H @ h|\n"
      "+ +-+-+\n"
      "|    R|\n"
      "+-+-+-+\n");
  const Planned p = planned(maze, {.cards = true});
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_THAT(targets(*p.route), ElementsAre(AutopilotTarget::SuitItem, AutopilotTarget::Card,
                                             AutopilotTarget::Rabbit));
  // She fetches the item at {2, 0} and comes back to {1, 0}. The leg's path ends there while its
  // goal is the card's own cell, which opens the way down to the rabbit.
  EXPECT_EQ((*p.route)[1].path, (std::vector<MazeCell>{{1, 0}})) << "stands next to the card";
  EXPECT_EQ((*p.route)[1].goal, (MazeCell{0, 0}));
  EXPECT_EQ(p.cards, 1);
}

TEST(AutopilotPlannerTest, TreatsCardsAsWallsInALevelWithoutTheCardGoal) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|@ H R|\n"
      "+ +-+ +\n"
      "|     |\n"
      "+-+-+-+\n");
  const Planned p = planned(maze);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(AutopilotPlanner::length(*p.route), 4);
}

TEST(AutopilotPlannerTest, FindsNoRouteWhenTwoCardsShareASuit) {
  const MazeFile maze = mazeOf(
      "+-+-+-+-+\n"
      "|H @ h H|\n"
      "+ +-+-+ +\n"
      "|      R|\n"
      "+-+-+-+-+\n");
  EXPECT_FALSE(planned(maze, {.cards = true}).route)
      << "only the first card of a suit can be destroyed";
  // Now a single card is left but its suit is already spent, so the item still lying in the maze
  // cannot help.
  AutopilotView spent = AutopilotView::initial(maze);
  spent.cards = {{0, 0}};
  spent.spent[0] = true;
  EXPECT_FALSE(planned(maze, {.cards = true}, spent).route);
}

TEST(AutopilotPlannerTest, DrinksAShrinkPotionBeforeANarrowPassage) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|@ v  |\n"
      "+-+-+=+\n"
      "|R    |\n"
      "+-+-+-+\n");
  const Planned p = planned(maze);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.potions, 1);
  EXPECT_EQ(p.narrow, 1);
}

TEST(AutopilotPlannerTest, FindsNoRouteThroughANarrowPassageWithoutAShrinkPotion) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|@    |\n"
      "+-+-+=+\n"
      "|R    |\n"
      "+-+-+-+\n");
  EXPECT_FALSE(planned(maze).route);
  // The same maze becomes passable through the starting size alone.
  AutopilotView small = AutopilotView::initial(maze);
  small.small = true;
  EXPECT_TRUE(planned(maze, {}, small).route) << "already small, she slips through";
}

TEST(AutopilotPlannerTest, ShrinksAgainAfterAGrowPotionOnTheOnlyWayOn) {
  const MazeFile maze = mazeOf(
      "+-+-+-+-+\n"
      "|@ v:  ^|\n"
      "+-+-+-+ +\n"
      "|R:  v  |\n"
      "+-+-+-+-+\n");
  const Planned p = planned(maze);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  // The way runs through the shrink potion at {1, 0}, a narrow gap, the grow potion at {3, 0},
  // another shrink potion at {2, 1} and the second gap: three potions, two crossings.
  EXPECT_EQ(p.potions, 3);
  EXPECT_EQ(p.narrow, 2);
}

TEST(AutopilotPlannerTest, KeepsOutOfAvoidedCellsOrFindsNoRoute) {
  const MazeFile maze = mazeOf(
      "+-+-+-+\n"
      "|@    |\n"
      "+ +-+ +\n"
      "|    R|\n"
      "+-+-+-+\n");
  AutopilotView view = AutopilotView::initial(maze);
  // Both ways round take three steps, so avoiding {2, 0} settles the choice for the lower row.
  // Avoiding {1, 1} as well closes the last way.
  view.avoid = {{2, 0}};
  const Planned p = planned(maze, {}, view);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.route->front().path, (std::vector<MazeCell>{{0, 1}, {1, 1}, {2, 1}}));
  view.avoid.push_back({1, 1});
  EXPECT_FALSE(planned(maze, {}, view).route);
}

TEST(AutopilotPlannerTest, PlansOnFromTheMiddleOfALevel) {
  const MazeFile maze = mazeOf(
      "+-+-+-+-+\n"
      "|@ o o C|\n"
      "+ +-+-+ +\n"
      "|c     R|\n"
      "+-+-+-+-+\n");
  AutopilotView view = AutopilotView::initial(maze);
  // The view describes a level half played: one coin is already gone, and the item is picked up,
  // so its suit is armed and no items remain to fetch.
  view.heroine = {2, 0};
  view.coins = {{1, 0}};
  view.armed[3] = true;
  view.suitItems.clear();
  const Planned p = planned(maze, {.coins = true, .cards = true}, view);
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_THAT(targets(*p.route),
              ElementsAre(AutopilotTarget::Card, AutopilotTarget::Coin, AutopilotTarget::Rabbit))
      << "she already stands next to the card";
  EXPECT_EQ(p.coins, 1);
}

TEST(AutopilotPlannerTest, CountsACoinUnderHerFeetOnceAndPlansOn) {
  const MazeFile maze = mazeOf(kCoinOnTheWay);
  AutopilotView view = AutopilotView::initial(maze);
  view.heroine = {1, 0};  // standing on the coin, which has not gone yet
  const Planned p = planned(maze, {.coins = true}, view);
  ASSERT_TRUE(p.route);
  EXPECT_THAT(targets(*p.route), ElementsAre(AutopilotTarget::Coin, AutopilotTarget::Rabbit));
  // The coin still gets a leg of its own, with no steps in it, so the goal is met without her
  // leaving the cell and coming back.
  EXPECT_TRUE(p.route->front().path.empty());
}

TEST(AutopilotPlannerTest, LeavesFarCoinsForLastWhenAGrowPotionWouldShutHerOut) {
  // The coin beyond the narrow passage is nearest, but the grow potion on the way there would
  // leave her too big to come back for the others: the order must be the other way round.
  const MazeFile maze = mazeOf(
      "+-+-+-+-+-+-+-+\n"
      "|o . . . @ v:^|\n"
      "+-+-+-+-+-+-+ +\n"
      "|R . . . . . o|\n"
      "+-+-+-+-+-+-+-+\n");
  // From {4, 0} the coin at {6, 1} is three steps away and the one at {0, 0} is four, so a planner
  // that always took the nearest would go wrong here.
  const Planned p = planned(maze, {.coins = true});
  ASSERT_TRUE(p.route);
  EXPECT_EQ(p.fault, "");
  EXPECT_EQ(p.coins, 2);
  EXPECT_EQ(p.route->front().goal, (MazeCell{0, 0}));
}

}  // namespace
