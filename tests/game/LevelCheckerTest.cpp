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

#include "app/AutopilotPlanner.h"
#include "game/LevelConfiguration.h"
#include "game/MazeFile.h"
#include "scenes/GameScene.h"
#include "tests/app/RouteReplay.h"

namespace {

const std::filesystem::path kAssets = ORB_ASSETS_DIR;
constexpr std::size_t kShippedLevels = 12;
constexpr int kLargestMaze = 15;
// Half a second a cell at full stick (4 m/s over 2 m cells), and a second more for each potion
// (waiting to shrink) and each card (the push).
constexpr float kSecondsPerCell = 0.5f;
constexpr float kSecondsPerStop = 1.0f;

bool has(const Level& level, TypeGame goal) {
  return std::find(level.types.begin(), level.types.end(), goal) != level.types.end();
}

MazeParse readMaze(int level) {
  const auto file = kAssets / ("Prefabs/Levels/Labyrinth" + std::to_string(level) + ".maze");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return MazeFile::parse(text.str(), file.string());
}

class LevelCheckerTest : public ::testing::TestWithParam<int> {
 protected:
  static const LevelConfiguration& catalogue() {
    static const LevelConfigurationLoad load =
        LevelConfiguration::load(kAssets / kLevelCatalogueAsset);
    EXPECT_TRUE(load) << load.error;
    return *load.configuration;
  }
};

TEST(LevelCatalogueTest, ListsEveryShippedLevelAndNoMore) {
  const LevelConfigurationLoad load = LevelConfiguration::load(kAssets / kLevelCatalogueAsset);
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.configuration->Levels.size(), kShippedLevels);
  EXPECT_FALSE(std::filesystem::exists(
      kAssets / ("Prefabs/Levels/Labyrinth" + std::to_string(kShippedLevels + 1) + ".maze")));
}

TEST_P(LevelCheckerTest, CanBeWonWithThreeStars) {
  const int number = GetParam();
  ASSERT_LE(static_cast<std::size_t>(number), catalogue().Levels.size());
  const Level& level = catalogue().Levels[static_cast<std::size_t>(number - 1)];
  const MazeParse parse = readMaze(number);
  ASSERT_TRUE(parse) << parse.error->text();
  const MazeFile& maze = *parse.maze;
  EXPECT_LE(std::max(maze.columns(), maze.rows()), kLargestMaze);

  const AutopilotGoals goals{has(level, TypeGame::COINS), has(level, TypeGame::CARDS)};
  EXPECT_EQ(goals.coins, !maze.cellsWith(MazeItem::Coin).empty())
      << "coins belong to coin levels: a stray one costs a star";
  for (MazeItem card :
       {MazeItem::CardCor, MazeItem::CardPica, MazeItem::CardRomb, MazeItem::CardTreb}) {
    EXPECT_LE(maze.cellsWith(card).size(), goals.cards ? 1u : 0u)
        << "only the first card of a suit can be destroyed";
  }

  const AutopilotView start = AutopilotView::initial(maze);
  const auto route = AutopilotPlanner(maze, goals).plan(start);
  ASSERT_TRUE(route) << "no route wins level " << number;
  RouteReplay replay(maze, goals, start);
  EXPECT_EQ(replay.fault(*route), "");

  const float walk =
      static_cast<float>(AutopilotPlanner::length(*route)) * kSecondsPerCell +
      static_cast<float>(replay.potionsDrunk() + replay.cardsTouched()) * kSecondsPerStop;
  const TimeStars& t = level.timeForStars;
  if (has(level, TypeGame::TIMEKEEPER)) {
    EXPECT_LT(t.Star1, t.Star2);
    EXPECT_LT(t.Star2, t.Star3);
    EXPECT_GE(t.Star3 - walk, t.Star2) << "the walk takes " << walk << " s";
  } else {
    EXPECT_LT(t.Star1, t.Star2);
    EXPECT_LE(walk, t.Star1) << "the walk takes " << walk << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelCheckerTest,
                         ::testing::Range(1, static_cast<int>(kShippedLevels) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
