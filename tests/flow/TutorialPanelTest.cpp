/*
 * Checks the tutorials at three depths. The list from `levelTutorials` is compared with the
 * shipped catalogue and mazes, then with a small catalogue written out in the test, and finally
 * the real game scene is run to see which pictures appear, in which order and with which sound.
 * The expected levels for the shipped data are searched for in that data, so reordering levels
 * moves the expectation along with it.
 */
#include "scenes/TutorialPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/LevelConfiguration.h"
#include "game/MazeFile.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "scenes/GameScene.h"
#include "tests/flow/TutosetFixture.h"

namespace tutoset::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Throws on a parse error because the ASSERT macros return without a value and so cannot be used
// in a function that returns one.
LevelConfiguration catalogue(const std::string& text) {
  LevelConfigurationLoad load = LevelConfiguration::parse(text, "test catalogue");
  if (!load) {
    throw std::runtime_error(load.error);
  }
  return *load.configuration;
}

// Name → level of every tutorial, and the order they are listed in.
std::vector<std::pair<TypeTuto, int>> placements(const std::vector<Tutorial>& tutorials) {
  std::vector<std::pair<TypeTuto, int>> out;
  for (const Tutorial& tutorial : tutorials) {
    out.emplace_back(tutorial.Name, tutorial.LevelToAppear);
  }
  return out;
}

// Loads the shipped catalogue once per test and searches it along with the maze files. Levels
// count from 1 here, while `Levels` is indexed from 0.
class ShippedTutorialsTest : public TutosetFixture {
 protected:
  ShippedTutorialsTest() {
    LevelConfigurationLoad load =
        LevelConfiguration::load(host.resources().assetsFolder() / kLevelCatalogueAsset);
    if (!load) {
      throw std::runtime_error(load.error);
    }
    shipped = *load.configuration;
  }

  // A level without a maze text gives nullopt, which the searches below treat as a maze that lacks
  // what they look for.
  std::optional<MazeFile> maze(int level) {
    const auto text = host.resources().loadText("Prefabs/Levels/Labyrinth" + std::to_string(level));
    if (!text) {
      return std::nullopt;
    }
    MazeParse parse = MazeFile::parse(text->text, "level " + std::to_string(level));
    return parse.maze;
  }

  // The first shipped level for which `has` holds, or 0.
  template <class Test>
  int firstLevel(Test has) {
    for (int level = 1; level <= static_cast<int>(shipped.Levels.size()); ++level) {
      if (has(level)) {
        return level;
      }
    }
    // Levels start at 1, so 0 cannot be mistaken for a real one.
    return 0;
  }

  int firstWithGoal(TypeGame goal) {
    return firstLevel([&](int level) {
      // Level 1 is entry 0, hence the `level - 1`.
      return std::ranges::count(shipped.Levels[static_cast<std::size_t>(level - 1)].types, goal) >
             0;
    });
  }

  int firstMazeWith(MazeItem item) {
    return firstLevel([&](int level) {
      const std::optional<MazeFile> file = maze(level);
      return file && !file->cellsWith(item).empty();
    });
  }

  LevelConfiguration shipped;
};

TEST_F(ShippedTutorialsTest, EachMechanicIsTaughtOnTheFirstShippedLevelThatHasIt) {
  std::map<TypeTuto, int> taught;
  for (const Tutorial& tutorial : levelTutorials(&shipped)) {
    // `emplace` refuses a name that is already in the map, so its `second` turns false on a
    // repeat.
    EXPECT_TRUE(taught.emplace(tutorial.Name, tutorial.LevelToAppear).second)
        << toString(tutorial.Name) << " is taught twice";
  }
  const int queen = firstLevel([&](int level) {
    const std::optional<MazeFile> file = maze(level);
    return file && file->queen().has_value();
  });
  // Needed because `taught[...]` yields 0 for a tutorial that is not listed. With no Queen in any
  // maze, a missing tutorial would compare equal to 0 and the checks on her would pass without
  // proving anything.
  ASSERT_NE(queen, 0) << "no shipped maze has the Queen";

  EXPECT_EQ(taught[TypeTuto::CONEJO], 1);
  EXPECT_EQ(taught[TypeTuto::MONEDAS], firstWithGoal(TypeGame::COINS));
  EXPECT_EQ(taught[TypeTuto::CARTAS], firstWithGoal(TypeGame::CARDS));
  EXPECT_EQ(taught[TypeTuto::POCIONES], firstMazeWith(MazeItem::Shrink));
  EXPECT_EQ(taught[TypeTuto::REINA], queen);
  EXPECT_EQ(taught[TypeTuto::SIGILO], queen);
  // This tutorial is not tied to a goal or a maze item, so it just has to fall on an existing
  // level. The lower bound also catches its absence, which reads as 0.
  EXPECT_GE(taught[TypeTuto::INCENTIVADO], 1);
  EXPECT_LE(taught[TypeTuto::INCENTIVADO], static_cast<int>(shipped.Levels.size()));
  if (const int countdown = firstWithGoal(TypeGame::TIMEKEEPER); countdown != 0) {
    EXPECT_EQ(taught[TypeTuto::CONTRARRELOJ], countdown);
  } else {
    // Uses `count`, since `taught[...]` would insert the very entry whose absence is being
    // checked.
    EXPECT_EQ(taught.count(TypeTuto::CONTRARRELOJ), 0U) << "no shipped level has a countdown";
  }
}

TEST_F(ShippedTutorialsTest, EveryTutorialHasItsOwnSpanishAndEnglishPicture) {
  std::vector<std::string> seen;
  for (const Tutorial& tutorial : levelTutorials(&shipped)) {
    for (orb::SystemLanguage language :
         {orb::SystemLanguage::Spanish, orb::SystemLanguage::English}) {
      const auto entry =
          std::ranges::find(tutorial.Image, language, &Tutorial::Image_loc::language);
      // Stops the test here, as the next lines dereference the entry and its picture.
      ASSERT_NE(entry, tutorial.Image.end()) << toString(tutorial.Name);
      ASSERT_NE(entry->image, nullptr)
          << toString(tutorial.Name) << " in " << orb::toString(language) << " did not load";
      seen.push_back(entry->image->name);
    }
  }
  // Sorting brings equal names together, so `adjacent_find` finds a picture shared between any two
  // tutorials or languages.
  std::ranges::sort(seen);
  EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end()) << "a picture serves twice";
  EXPECT_FALSE(orb::Log::contains("Sprites/Tutorials"));
}

TEST(LevelTutorialsTest, GoalTutorialsFollowTheCatalogueAndTheRestKeepTheirLevels) {
  orb::test::TestHost host;
  const LevelConfiguration levels = catalogue(R"({"levels": [
      {"types": [], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 0}},
      {"types": ["CARDS", "TIMEKEEPER"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 9}},
      {"types": ["COINS"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 0}},
      {"types": ["CARDS", "COINS"], "timeForStars": {"Star1": 1, "Star2": 2, "Star3": 0}}]})");

  // CARDS is in levels 2 and 4 and COINS in 3 and 4, so their tutorials land on 2 and 3, the first
  // of each; the countdown lands on 2. The others stay on 1, 4, 5 and 6, even though this
  // catalogue ends at level 4.
  EXPECT_THAT(placements(levelTutorials(&levels)),
              ElementsAre(Pair(TypeTuto::CONEJO, 1), Pair(TypeTuto::CARTAS, 2),
                          Pair(TypeTuto::CONTRARRELOJ, 2), Pair(TypeTuto::MONEDAS, 3),
                          Pair(TypeTuto::POCIONES, 4), Pair(TypeTuto::INCENTIVADO, 5),
                          Pair(TypeTuto::REINA, 6), Pair(TypeTuto::SIGILO, 6)));
  // Without a catalogue there are no goals to look up, so the cards, countdown and coins tutorials
  // drop out and the five with fixed levels remain.
  EXPECT_THAT(placements(levelTutorials(nullptr)),
              ElementsAre(Pair(TypeTuto::CONEJO, 1), Pair(TypeTuto::POCIONES, 4),
                          Pair(TypeTuto::INCENTIVADO, 5), Pair(TypeTuto::REINA, 6),
                          Pair(TypeTuto::SIGILO, 6)));
}

// The shipped game scene over the shipped levels.
class GameSceneTutorialTest : public TutosetFixture {
 protected:
  GameSceneTutorialTest() {
    // "Menu" is registered with an empty builder: the name is known to the host, but nothing is
    // built for it.
    host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host.scenes().registerScene("Game", "Assets/Escenas/Game", buildGameScene);
  }

  // The level is stored before the load so that the scene finds it when it starts; the step runs
  // its first frame.
  void play(int level) {
    host.prefs().setInt("nivel", level);
    host.loadScene("Game");
    host.step();
  }

  static orb::GameObject* panel() { return orb::GameObject::find("PanelTutos"); }
  // The picture on screen, or "" while there is none.
  static std::string picture() {
    orb::GameObject* shown = orb::GameObject::find("ImageTuto");
    // Every link may be missing: no object found, no image on it, the image disabled or without a
    // sprite. Each of these gives "".
    const orb::Image* image = shown != nullptr ? shown->getComponent<orb::Image>() : nullptr;
    return image != nullptr && image->enabled() && image->sprite() ? image->sprite()->name : "";
  }
};

TEST_F(GameSceneTutorialTest, LevelOneShowsTheRabbitInTheDeviceLanguageWithThePopupSound) {
  for (auto [language, expected] : {std::pair{orb::SystemLanguage::English, "tuto_conejo_en"},
                                    {orb::SystemLanguage::Spanish, "tuto_conejo_es"}}) {
    host.setLanguage(language);
    play(1);
    ASSERT_NE(panel(), nullptr) << "the level run shows the tutorial panel";
    EXPECT_EQ(picture(), "");
    // Drops the sounds played so far, so the list below holds just those of the next 0.6 seconds.
    newSounds();
    host.run(0.6);
    EXPECT_EQ(picture(), expected);
    EXPECT_THAT(newSounds(), ElementsAre("acPopup"));
    host.run(3);
    EXPECT_EQ(panel(), nullptr) << "closed after its three seconds";
  }
  EXPECT_TRUE(nothingThrew());
}

TEST_F(GameSceneTutorialTest, TheQueensLevelTeachesHerThenStealthAndARestartShowsThemAgain) {
  play(6);
  std::vector<std::string> shown;
  for (int round = 0; round < 2; ++round) {
    for (int frame = 0; frame < 400; ++frame) {
      host.step();
      // A picture stays up for many frames, so a name is added only when it differs from the last
      // one recorded, and frames without a picture are skipped. After the restart the Queen's
      // picture differs from the stealth one recorded last, so it is added again.
      if (!picture().empty() && (shown.empty() || shown.back() != picture())) {
        shown.push_back(picture());
      }
    }
    play(6);
  }
  EXPECT_THAT(shown,
              ElementsAre("tuto_reina_en", "tuto_sigilo_en", "tuto_reina_en", "tuto_sigilo_en"));
}

}  // namespace
}  // namespace tutoset::test
