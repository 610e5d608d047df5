// Proves from the files alone that every shipped level can be won with three stars: the
// catalogue and the mazes agree, a route that the game's rules allow collects everything the
// goals ask for, and walking it at the heroine's pace fits the three-star time. The scenario
// tests then play each level for real.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "app/AutopilotAudit.h"
#include "app/AutopilotPlanner.h"
#include "game/LevelConfiguration.h"
#include "game/MazeFile.h"
#include "scenes/GameScene.h"
#include "tests/app/RouteReplay.h"

namespace {

// These tests read the project's real assets from the path the build passes in, not a test copy.
const std::filesystem::path kAssets = ORB_ASSETS_DIR;
// This number sets both the expected catalogue size and the range of level tests, so adding a
// level means raising it.
constexpr std::size_t kShippedLevels = 36;
// Half a second a cell at full stick (4 m/s over 2 m cells), and a second more for each potion
// (waiting to shrink) and each card (the push).
constexpr float kSecondsPerCell = 0.5f;
constexpr float kSecondsPerStop = 1.0f;

bool has(const Level& level, TypeGame goal) {
  return std::find(level.types.begin(), level.types.end(), goal) != level.types.end();
}

// Levels count from 1 here, as in the file names, while the catalogue's list counts from 0.
std::filesystem::path mazeFile(int level) {
  return kAssets / ("Prefabs/Levels/Labyrinth" + std::to_string(level) + ".maze");
}

// A file that cannot be opened gives an empty string, so a missing maze reaches the parser as
// empty text.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelCheckerTest : public ::testing::TestWithParam<int> {
 protected:
  // The catalogue is loaded on the first call and then shared by the level tests of the process,
  // so the returned reference stays valid. EXPECT is used because an ASSERT cannot leave a
  // function that returns a value.
  static const LevelConfiguration& catalogue() {
    static const LevelConfigurationLoad load =
        LevelConfiguration::load(kAssets / kLevelCatalogueAsset);
    EXPECT_TRUE(load) << load.error;
    return *load.configuration;
  }
};

// The count is held from both sides: the catalogue must list 36 levels, and Labyrinth37.maze must
// not exist. A maze added without raising the constant fails here.
TEST(LevelCatalogueTest, ListsEveryShippedLevelAndNoMore) {
  const LevelConfigurationLoad load = LevelConfiguration::load(kAssets / kLevelCatalogueAsset);
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.configuration->Levels.size(), kShippedLevels);
  EXPECT_FALSE(std::filesystem::exists(
      kAssets / ("Prefabs/Levels/Labyrinth" + std::to_string(kShippedLevels + 1) + ".maze")));
}

// Goes from the cheap checks to the dear ones: the parse, the goals against the items, the audit,
// a planned route, its replay and last its time. An ASSERT stands where the following steps would
// have nothing to work on.
TEST_P(LevelCheckerTest, CanBeWonWithThreeStars) {
  const int number = GetParam();
  // Guards the index on the next line, where level 1 is entry 0.
  ASSERT_LE(static_cast<std::size_t>(number), catalogue().Levels.size());
  const Level& level = catalogue().Levels[static_cast<std::size_t>(number - 1)];
  const std::string text = readText(mazeFile(number));
  const MazeParse parse = MazeFile::parse(text, mazeFile(number).string());
  ASSERT_TRUE(parse) << parse.error->text();
  const MazeFile& maze = *parse.maze;

  // The order is coins, then cards. Both are plain flags, so swapping them would still compile.
  const AutopilotGoals goals{has(level, TypeGame::COINS), has(level, TypeGame::CARDS)};
  // The equality works both ways: a coin goal needs coins in the maze, and coins in the maze need
  // the goal.
  EXPECT_EQ(goals.coins, !maze.cellsWith(MazeItem::Coin).empty())
      << "a coin level without coins shows an empty counter";
  // Only one direction is checked here, because the audit below reports a card in a level without
  // the card goal.
  if (goals.cards) {
    EXPECT_GT(AutopilotView::initial(maze).cards.size(), 0u) << "a card level without cards";
  }
  // ADD_FAILURE does not stop the test, so one run lists all the faults the audit finds in a maze.
  for (const MazeError& fault : AutopilotAudit::check(maze, text, "Labyrinth", goals)) {
    ADD_FAILURE() << fault.text();
  }

  const AutopilotView start = AutopilotView::initial(maze);
  const auto route = AutopilotPlanner(maze, goals).plan(start);
  ASSERT_TRUE(route) << "no route wins level " << number;
  // The replay starts from the same view as the planner and checks the route a second time; an
  // empty text means it found no fault. The potions and cards counted for the walk time come from
  // this replay.
  RouteReplay replay(maze, goals, start);
  EXPECT_EQ(replay.fault(*route), "");

  // A route of 40 cells with one potion and two cards takes 40 * 0.5 + 3 * 1 = 23 s.
  const float walk =
      static_cast<float>(AutopilotPlanner::length(*route)) * kSecondsPerCell +
      static_cast<float>(replay.potionsDrunk() + replay.cardsTouched()) * kSecondsPerStop;
  const TimeStars& t = level.timeForStars;
  // The clock of a TIMEKEEPER level runs down from Star3, so the star times are seconds left and
  // must rise. With times of 30, 60 and 90 and a walk of 23 s, 67 s are left, which still reaches
  // the 60 of Star2.
  if (has(level, TypeGame::TIMEKEEPER)) {
    EXPECT_LT(t.Star1, t.Star2);
    EXPECT_LT(t.Star2, t.Star3);
    EXPECT_GE(t.Star3 - walk, t.Star2) << "the walk takes " << walk << " s";
  } else {
    // Without a countdown the times are upper limits on the seconds used, so the walk has to fit
    // the tightest one, Star1. Star3 is not looked at in this branch.
    EXPECT_LT(t.Star1, t.Star2);
    EXPECT_LE(walk, t.Star1) << "the walk takes " << walk << " s";
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The faults are listed in the order the audit reports them.
struct AuditCase {
  const char* name;
  AutopilotGoals goals;
  const char* maze;
  std::vector<std::string> faults;
};

class LevelAuditTest : public ::testing::TestWithParam<AuditCase> {};

TEST_P(LevelAuditTest, NamesEachFaultWhereTheFileShowsIt) {
  const AuditCase& c = GetParam();
  const MazeParse parse = MazeFile::parse(c.maze, "m.maze");
  // The mazes below are well formed: their faults lie in how they play, so a parse error means the
  // case itself is broken.
  ASSERT_TRUE(parse) << parse.error->text();
  std::vector<std::string> faults;
  for (const MazeError& fault : AutopilotAudit::check(*parse.maze, c.maze, "m.maze", c.goals)) {
    faults.push_back(fault.text());
  }
  // Number and order both count, and an empty list demands that the audit finds nothing.
  EXPECT_THAT(faults, ::testing::ElementsAreArray(c.faults));
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, LevelAuditTest,
    ::testing::Values(
        AuditCase{"ASoundLevel",
                  {true, true},
                  "+-+-+-+-+\n|@ o h H|\n+ +-+-+-+\n|. . . R|\n+-+-+-+-+\n",
                  {}},
        AuditCase{"ACoinWithoutTheCoinGoal",
                  {false, false},
                  "+-+-+-+\n|@ o R|\n+-+-+-+\n",
                  {"m.maze:2:4: a coin in a level without the COINS goal: picking it up costs a "
                   "star"}},
        AuditCase{"ACardWithoutTheCardGoal",
                  {false, false},
                  "+-+-+-+-+\n|@ h H R|\n+-+-+-+-+\n",
                  {"m.maze:2:6: a card in a level without the CARDS goal: breaking it costs a "
                   "star"}},
        AuditCase{"ASecondCardOfASuit",
                  {false, true},
                  "+-+-+-+-+-+-+\n|@ h H . H R|\n+-+-+-+-+-+-+\n",
                  {"m.maze:2:10: a second card of hearts: only the first card of a suit can be "
                   "broken"}},
        AuditCase{"ACardWithoutItsSuitShutsTheWay",
                  {false, true},
                  "+-+-+-+\n|@ S R|\n+ +-+-+\n|.|. .|\n+-+-+-+\n",
                  {"m.maze:2:6: the rabbit 'R' cannot be reached from the start '@'",
                   "m.maze:2:4: the card of spades has no spades item 's' in the maze to break it "
                   "with"}},
        AuditCase{"ACoinBehindAWall",
                  {true, false},
                  "+-+-+-+\n|@ R|o|\n+-+-+-+\n",
                  {"m.maze:2:6: the coin 'o' cannot be reached from the start '@'"}},
        AuditCase{"ACoinBehindTheRabbit",
                  {true, false},
                  "+-+-+-+\n|@ R o|\n+-+-+-+\n",
                  {"m.maze:2:6: the coin 'o' cannot be reached from the start '@'"}},
        AuditCase{"ANarrowGapWithAShrinkPotionBeforeIt",
                  {true, false},
                  "+-+-+-+-+\n|@ v:o R|\n+-+-+-+-+\n",
                  {}},
        AuditCase{"ANarrowGapWithNoPotion",
                  {true, false},
                  "+-+-+-+-+\n|@ .:o R|\n+-+-+-+-+\n",
                  {"m.maze:2:6: the coin 'o' cannot be reached from the start '@'",
                   "m.maze:2:8: the rabbit 'R' cannot be reached from the start '@'"}},
        AuditCase{"TheHeaderMovesTheGridDown",
                  {false, false},
                  "# A comment.\ndetectionDistance = 2\n\n+-+-+-+\n|@ o R|\n+-+-+-+\n",
                  {"m.maze:5:4: a coin in a level without the COINS goal: picking it up costs a "
                   "star"}}),
    [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

// Range leaves out its end, so the + 1 is what brings in level 36.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelCheckerTest,
                         ::testing::Range(1, static_cast<int>(kShippedLevels) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // A failure then names its level, as in CanBeWonWithThreeStars/Level7.
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
