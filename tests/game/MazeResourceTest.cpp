/*
 * Loads mazes by level number and checks what comes back. A shipped level gives a root object
 * named after it, with different start places for the player and the cat. A missing or faulty maze
 * gives an empty result, a log entry that tells where the trouble is, and no root object in the
 * scene.
 */
#include "game/MazeResource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/game/RunAssets.h"
#include "tests/support/TestHost.h"

namespace {

using ::testing::HasSubstr;

class MazeResourceTest : public ::testing::Test {
 protected:
  orb::test::TestHost host;
};

TEST_F(MazeResourceTest, BuildsEveryShippedLevelUnderARootNamedForIt) {
  for (int level = 1; level <= 36; ++level) {
    SCOPED_TRACE(level);
    const std::optional<MazeInstance> maze = MazeResource::instantiate(level);
    ASSERT_TRUE(maze);
    EXPECT_EQ(maze->root->name(), "Labyrinth" + std::to_string(level));
    EXPECT_NE(maze->playerStart, maze->catStart);
    orb::destroy(maze->root);
    host.step();
  }
  EXPECT_FALSE(orb::Log::contains("MazeResource"));
}

TEST_F(MazeResourceTest, AMissingMazeIsLoggedWithItsPath) {
  EXPECT_FALSE(MazeResource::instantiate(99));
  EXPECT_TRUE(
      orb::Log::contains("MazeResource: level 99 has no maze: "
                         "Prefabs/Levels/Labyrinth99 cannot be loaded"));
  EXPECT_EQ(orb::GameObject::find("Labyrinth99"), nullptr);
}

TEST_F(MazeResourceTest, AFaultyMazeIsLoggedWithItsFileLineAndColumnAndBuildsNothing) {
  run::test::RunAssets assets;
  assets.writeFile("Prefabs/Levels/Labyrinth3.maze", "queenSpeed = 2\n+-+-+-+\n|@ X R|\n+-+-+-+\n");
  EXPECT_FALSE(MazeResource::instantiate(3));
  const std::string file = (assets.folder() / "Prefabs/Levels/Labyrinth3.maze").string();
  EXPECT_TRUE(orb::Log::contains("MazeResource: " + file + ":3:4: unknown symbol 'X'"))
      << orb::Log::entries().back().text;
  EXPECT_EQ(orb::GameObject::find("Labyrinth3"), nullptr);
}

}  // namespace
