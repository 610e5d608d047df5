/*
 * Writes small catalogues into the host's data folder, loads them from disk and checks both
 * outcomes. A good catalogue gives its levels in file order with an empty error. A bad or missing
 * one gives a result that tests false, with an error that names the file and, where it applies,
 * the level and the field.
 */
#include "game/LevelConfiguration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TestHost.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LevelConfigurationTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before a caller loads it.
  std::filesystem::path write(const std::string& text) {
    std::filesystem::path file = host.dataFolder() / "catalogue.json";
    std::ofstream(file) << text;
    return file;
  }

  orb::test::TestHost host;
};

// The three levels also cover a fraction of a second, an empty goal list and an unknown field,
// which is ignored.
TEST_F(LevelConfigurationTest, ReadsEveryLevelWithItsGoalsInOrderAndItsStarTimes) {
  const LevelConfigurationLoad loaded = LevelConfiguration::load(write(R"({"levels": [
      {"types": ["COINS", "CARDS"], "timeForStars": {"Star1": 30, "Star2": 60, "Star3": 90}},
      {"types": ["TIMEKEEPER"], "timeForStars": {"Star1": 20.5, "Star2": 40, "Star3": 90}},
      {"types": [], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 3}, "note": "ignored"}
  ]})"));
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_THAT(loaded.error, IsEmpty());
  const std::vector<Level>& levels = loaded.configuration->Levels;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_THAT(levels[0].types, ElementsAre(TypeGame::COINS, TypeGame::CARDS));
  EXPECT_EQ(levels[0].timeForStars, (TimeStars{30, 60, 90}));
  EXPECT_THAT(levels[1].types, ElementsAre(TypeGame::TIMEKEEPER));
  EXPECT_EQ(levels[1].timeForStars, (TimeStars{20.5f, 40, 90}));
  // An empty goal list is valid; only a missing one, or a value that is not a list, is refused.
  EXPECT_THAT(levels[2].types, IsEmpty());
}

TEST_F(LevelConfigurationTest, AMissingFileIsReportedByName) {
  const std::filesystem::path file = host.dataFolder() / "nowhere.json";
  const LevelConfigurationLoad loaded = LevelConfiguration::load(file);
  EXPECT_FALSE(loaded);
  EXPECT_THAT(loaded.error, HasSubstr(file.string()));
}

TEST_F(LevelConfigurationTest, ABadCatalogueNamesTheFileTheLevelAndTheField) {
  // A valid level to put in front of a broken one, so that the reported number has to be counted
  // and cannot just be 1.
  const std::string good =
      R"({"types": ["COINS"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 3}})";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Levels are named by number from 1 and by index from 0, so a fault after two good levels is
  // "level 3 (index 2)". Goals are named by index alone: "COIN" comes second in its list and is
  // [1]. The 1e39 is valid JSON and fits a double, but exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"{\"levels\": [", "not valid JSON"},
      {"[]", "\"levels\" is missing or not a list"},
      {R"({"levels": {}})", "\"levels\" is missing or not a list"},
      {R"({"levels": []})", "\"levels\" lists no level"},
      {R"({"levels": [)" + good + R"(, 7]})", "level 2 (index 1): is not an object"},
      {R"({"levels": [{"timeForStars": {"Star1": 1, "Star2": 2, "Star3": 3}}]})",
       "level 1 (index 0): field \"types\" is missing or not a list"},
      {R"({"levels": [)" + good + "," + good +
           R"(, {"types": ["COINS", "COIN"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 3}}]})",
       "level 3 (index 2): field \"types\"[1] is \"COIN\", not TIMEKEEPER, COINS or CARDS"},
      {R"({"levels": [{"types": [1], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 3}}]})",
       "level 1 (index 0): field \"types\"[0] is not a goal name"},
      {R"({"levels": [{"types": ["CARDS"]}]})",
       "level 1 (index 0): field \"timeForStars\" is missing or not an object"},
      {R"({"levels": [{"types": ["CARDS"], "timeForStars": {"Star1": 1, "Star3": 3}}]})",
       "level 1 (index 0): field \"timeForStars.Star2\" is missing"},
      {R"({"levels": [{"types": ["CARDS"], "timeForStars": {"Star1": "1", "Star2": 2, "Star3": 3}}]})",
       "level 1 (index 0): field \"timeForStars.Star1\" is not a number"},
      {R"({"levels": [{"types": ["CARDS"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 1e39}}]})",
       "level 1 (index 0): field \"timeForStars.Star3\" is out of range"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = write(c.text);
    const LevelConfigurationLoad loaded = LevelConfiguration::load(file);
    EXPECT_FALSE(loaded) << c.text;
    // The path and the fault are matched separately, which leaves the rest of the wording free.
    EXPECT_THAT(loaded.error, HasSubstr(file.string() + ": ")) << c.text;
    EXPECT_THAT(loaded.error, HasSubstr(c.expected)) << c.text;
  }
}

}  // namespace
