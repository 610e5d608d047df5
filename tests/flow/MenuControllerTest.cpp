/*
 * Checks the level-select scene from stored progress through to what the player sees. A test
 * writes progress to the host's preferences, loads "Menu", steps one frame so that the controller
 * starts, and then reads the buttons, their pictures, the map position and the preferences back.
 * Progress has to be stored before that frame, and a changed catalogue has to be put in place
 * between the load and the frame. Preferences outlive a visit, so a second visit within a test
 * sees what the first one left there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow/MenuController.h"
#include "game/IntArrayStore.h"
#include "platform/core/Log.h"
#include "platform/input/Key.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/FlowFixture.h"

namespace shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Stars = std::vector<std::int32_t>;

// The levels of the catalogue the menu is given where a test needs buttons past its end: the
// shipped one fills every button.
constexpr int kShortCatalogue = 12;

class MenuTest : public FlowTest {
 protected:
  // Loads the level select and runs the frame of its start.
  MenuController& visitMenu() {
    host.loadScene("Menu");
    host.step();
    return *object("MenuController").getComponent<MenuController>();
  }

  // The same with the shipped catalogue cut to its first `levels` levels.
  MenuController& visitMenuWithLevels(std::size_t levels) {
    host.loadScene("Menu");
    // The controller exists as soon as the scene is loaded, but its start waits for the next
    // frame. Swapping the catalogue after `step()` would be too late, because the buttons would
    // already be set up from the shipped one.
    auto& menu = *object("MenuController").getComponent<MenuController>();
    // Cuts a copy, so the configuration object the scene came with keeps its full length.
    auto shorter = std::make_shared<LevelConfiguration>(*menu.Configuration);
    shorter->Levels.resize(levels);
    menu.Configuration = std::move(shorter);
    host.step();
    return menu;
  }

  // Call this before a visit. An `actualizado` of 0 makes the next visit bring the stars array to
  // 36 entries, while 1 says that was done and leaves the array's length alone.
  void storeProgress(int nivelTotal, const Stars& stars, int actualizado) {
    host.prefs().setInt("nivelTotal", nivelTotal);
    IntArrayStore::SetIntArray("EstrellasArray", stars);
    host.prefs().setInt("actualizado", actualizado);
  }

  // Reads the stored array, not the controller's copy in `arrayOfIntsRecibido`, so a test can
  // check that both agree.
  static Stars storedStars() { return IntArrayStore::GetIntArray("EstrellasArray"); }

  static std::string levelButton(int level) { return "Nivel" + std::to_string(level); }

  // The levels whose buttons can be pressed, in map order.
  static std::vector<int> unlockedLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= 36; ++level) {
      if (button(levelButton(level)).interactable()) {
        levels.push_back(level);
      }
    }
    return levels;
  }

  // Both ends are included. An unlocked level shows its star count as the picture name, "0" to
  // "3", and a locked one shows "nivel_bloqueado".
  static std::vector<std::string> badges(int from, int to) {
    std::vector<std::string> shown;
    for (int level = from; level <= to; ++level) {
      shown.push_back(picture(levelButton(level)));
    }
    return shown;
  }

  // How far the map must scroll for a level's button to sit at the middle of the view.
  static float scrollFor(int level) {
    // The map has to move up by as much as the button lies below its anchor, hence the sign: a
    // button at y = -900 needs the map at y = 900.
    return -object(levelButton(level)).getComponent<orb::RectTransform>()->anchoredPosition.y;
  }

  static orb::Vec2 mapPosition() {
    return object("Mapa").getComponent<orb::RectTransform>()->anchoredPosition;
  }
};

TEST_F(MenuTest, TheFirstVisitStores36ZerosAndOpensOnlyLevelOneWithBadgeZero) {
  MenuController& menu = visitMenu();

  EXPECT_EQ(storedStars(), Stars(36, 0));
  EXPECT_EQ(menu.arrayOfIntsRecibido, Stars(36, 0));
  // The first visit creates the array but does not set the marker; the visit after it does, even
  // though the array already has 36 entries by then.
  EXPECT_FALSE(host.prefs().hasKey("actualizado"));
  EXPECT_EQ(menu.nivelTotal, 1);
  EXPECT_THAT(unlockedLevels(), ElementsAre(1));
  EXPECT_THAT(badges(1, 3), ElementsAre("0", "nivel_bloqueado", "nivel_bloqueado"));
}

TEST_F(MenuTest, TheNextVisitNormalisesOnceAndMarksItDone) {
  visitMenu();
  visitMenu();
  EXPECT_EQ(host.prefs().getInt("actualizado"), 1);
  EXPECT_EQ(storedStars(), Stars(36, 0));

  // Done once: a later odd-sized array is left as it is.
  IntArrayStore::SetIntArray("EstrellasArray", Stars(20, 2));
  visitMenu();
  EXPECT_EQ(storedStars(), Stars(20, 2));
}

TEST_F(MenuTest, NormalisationCopiesTheFirst36EntriesAndPadsWithZeros) {
  struct Case {
    const char* label;
    Stars stored;
    Stars expected;
  };
  Stars twenty(20, 3);
  Stars twentyPadded = twenty;
  twentyPadded.resize(36, 0);
  Stars forty(40);
  for (std::size_t i = 0; i < forty.size(); ++i) {
    // The values cycle through 0, 1, 2, 3, so they stay within the star range and a copy shifted
    // by one entry would not compare equal.
    forty[i] = static_cast<std::int32_t>(i % 4);
  }
  const Stars fortyCut(forty.begin(), forty.begin() + 36);
  const Case cases[] = {{"20 entries", twenty, twentyPadded},
                        {"40 entries", forty, fortyCut},
                        {"36 entries", fortyCut, fortyCut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The marker goes back to 0 in every round, because the visit of the round before has set it
    // to 1 and normalisation would otherwise be skipped.
    storeProgress(1, c.stored, 0);
    MenuController& menu = visitMenu();
    EXPECT_EQ(storedStars(), c.expected);
    EXPECT_EQ(menu.arrayOfIntsRecibido, c.expected);
    EXPECT_EQ(host.prefs().getInt("actualizado"), 1);
  }
}

TEST_F(MenuTest, LevelsUpToNivelTotalAreUnlockedWithTheirEarnedBadgesAndTheMapShowsTheNewest) {
  Stars stars(36, 0);
  stars[0] = 3;
  stars[1] = 1;
  stars[2] = 2;
  storeProgress(4, stars, 1);

  MenuController& menu = visitMenu();

  EXPECT_EQ(menu.nivelTotal, 4);
  EXPECT_THAT(unlockedLevels(), ElementsAre(1, 2, 3, 4));
  // Level 4 is unlocked but not yet won, so it shows badge 0, while level 5 shows the lock.
  EXPECT_THAT(badges(1, 5), ElementsAre("3", "1", "2", "0", "nivel_bloqueado"));
  EXPECT_EQ(mapPosition(), (orb::Vec2{0, scrollFor(4)}));
  // Guards the check above: if buttons 1 and 4 needed the same scroll, a map still resting on
  // level 1 would pass it too.
  EXPECT_NE(scrollFor(4), scrollFor(1));
}

TEST_F(MenuTest, LevelsPastTheCatalogueStayLockedWithoutABadgeWhateverNivelTotalSays) {
  struct Case {
    const char* label;
    int nivelTotal;
    Stars stars;
  };
  Stars won(36, 0);
  for (int i = 0; i < kShortCatalogue; ++i) {
    // Gives 1, 2, 3, 1 and so on, never 0, so a badge that fell back to 0 would stand out.
    won[static_cast<std::size_t>(i)] = i % 3 + 1;
  }
  const Case cases[] = {
      {"after winning the catalogue's last level", kShortCatalogue + 1, won},
      {"every button unlocked", 36, Stars(36, 2)},
      {"after winning level 36", 37, Stars(37, 2)},
      {"far past the end", 1000, Stars(36, 1)},
      {"a stars array shorter than the catalogue", kShortCatalogue + 1, Stars(10, 3)},
  };
  std::vector<int> shipped;
  for (int level = 1; level <= kShortCatalogue; ++level) {
    shipped.push_back(level);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    orb::Log::clear();
    storeProgress(c.nivelTotal, c.stars, 1);

    MenuController& menu = visitMenuWithLevels(kShortCatalogue);

    EXPECT_EQ(unlockedLevels(), shipped);
    std::vector<std::string> earned;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kShortCatalogue); ++i) {
      // With the array of 10 entries, levels 11 and 12 are unlocked but have no entry, so they are
      // expected to show "0".
      earned.push_back(std::to_string(i < c.stars.size() ? c.stars[i] : 0));
    }
    EXPECT_EQ(badges(1, kShortCatalogue), earned) << "unwon levels past the array show badge 0";
    EXPECT_EQ(badges(kShortCatalogue + 1, 36),
              std::vector<std::string>(36 - kShortCatalogue, "nivel_bloqueado"));
    // `nivelTotal` is at least 13 in these cases, past the 12 levels of the catalogue, so the map
    // stops at level 12.
    EXPECT_EQ(mapPosition(), (orb::Vec2{0, scrollFor(kShortCatalogue)}))
        << "the newest playable level";
    EXPECT_EQ(host.prefs().getInt("nivelTotal"), c.nivelTotal) << "the stored progress stays";

    EXPECT_FALSE(button(levelButton(kShortCatalogue + 1)).click());
    // Calls the controller directly, past the disabled button, to show that it refuses the level
    // by itself as well.
    menu.cargarNivel(kShortCatalogue + 1);
    host.step();
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_FALSE(host.prefs().hasKey("nivel"));
    EXPECT_EQ(orb::Log::count("Exception"), 0u);
  }
}

TEST_F(MenuTest, WithoutACatalogueTheStoredUnlockedLevelsOpenForTheGameSceneToReport) {
  storeProgress(20, Stars(36, 1), 1);
  host.loadScene("Menu");
  MenuController& menu = *object("MenuController").getComponent<MenuController>();
  // Has to happen before the first frame, as in `visitMenuWithLevels`. With no catalogue to cap
  // it, the stored 20 alone decides what opens.
  menu.Configuration = nullptr;
  host.step();

  EXPECT_EQ(unlockedLevels().size(), 20u);
  EXPECT_EQ(picture(levelButton(21)), "nivel_bloqueado");
  ASSERT_TRUE(button(levelButton(20)).click());
  EXPECT_EQ(host.prefs().getInt("nivel"), 20);
}

TEST_F(MenuTest, ANivelTotalBelowOneOpensLevelOneAndIsRepairedOnce) {
  for (const int stored : {0, -5}) {
    SCOPED_TRACE(stored);
    orb::Log::clear();
    storeProgress(stored, Stars(36, 0), 1);

    MenuController& menu = visitMenu();

    EXPECT_EQ(menu.nivelTotal, 1);
    EXPECT_THAT(unlockedLevels(), ElementsAre(1));
    EXPECT_EQ(picture(levelButton(1)), "0");
    EXPECT_EQ(host.prefs().getInt("nivelTotal"), 1);
    // The first visit wrote 1 back, so the second finds a valid value and adds no message. The
    // count of 1 below covers both visits.
    visitMenu();
    EXPECT_EQ(orb::Log::count(R"(Progress: stored "nivelTotal" = )" + std::to_string(stored) +
                              " is out of range; using 1"),
              1u);
  }
}

TEST_F(MenuTest, StoredStarsOutsideZeroToThreeShowTheNearestBadgeAndAreRepaired) {
  Stars stars(36, 0);
  stars[0] = 9;
  stars[1] = -2;
  stars[2] = 2;
  storeProgress(3, stars, 1);

  MenuController& menu = visitMenu();

  // 9 is shown as 3 and -2 as 0, while 2 is in range and stays.
  EXPECT_THAT(badges(1, 3), ElementsAre("3", "0", "2"));
  Stars repaired(36, 0);
  repaired[0] = 3;
  repaired[2] = 2;
  EXPECT_EQ(storedStars(), repaired);
  EXPECT_EQ(menu.arrayOfIntsRecibido, repaired);
  // One message for each of the two entries out of range, none for the valid ones.
  EXPECT_EQ(orb::Log::count(R"(Progress: stored "EstrellasArray"[)"), 2u);
}

TEST_F(MenuTest, FromTheTitleScreenLevelOneOpensEvenWithNivelTotalZeroStored) {
  host.prefs().setInt("nivelTotal", 0);
  host.loadScene("Splash");
  ASSERT_TRUE(button("StartButton").click());
  // The first frame ends with the change to "Menu"; the second runs the menu's start, which
  // unlocks level 1.
  host.step(2);
  ASSERT_EQ(activeScene(), "Menu");

  ASSERT_TRUE(button(levelButton(1)).click());
  host.step();

  EXPECT_EQ(activeScene(), "Game");
  // Reopened preferences show what was flushed, not just what is held in memory. The default of -1
  // keeps a missing key apart from a stored 0 or 1.
  EXPECT_EQ(host.reopenPrefs()->getInt("nivel", -1), 1);
  EXPECT_EQ(host.reopenPrefs()->getInt("nivelTotal", -1), 1) << "the level pick flushes the repair";
}

TEST_F(MenuTest, ALevelButtonStoresTheLevelFlushesItAndOpensTheGame) {
  storeProgress(3, Stars(36, 0), 1);
  visitMenu();

  ASSERT_TRUE(button(levelButton(3)).click());

  // Checked before the next frame, so storing and flushing must both happen within the click,
  // ahead of the scene change.
  EXPECT_EQ(host.reopenPrefs()->getInt("nivel", -1), 3);
  EXPECT_THAT(effectsPlayed(), ElementsAre("acClick"));
  host.step();
  EXPECT_EQ(activeScene(), "Game");
}

TEST_F(MenuTest, ALevelPastNivelTotalCannotBeOpened) {
  storeProgress(3, Stars(36, 0), 1);
  MenuController& menu = visitMenu();

  EXPECT_FALSE(button(levelButton(4)).click());
  // The button already refuses the press; this call tests the controller's own limit.
  menu.cargarNivel(4);
  host.step();

  EXPECT_FALSE(host.prefs().hasKey("nivel"));
  EXPECT_THAT(effectsPlayed(), IsEmpty());
  EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(MenuTest, TheBackButtonReturnsToTheTitleScreenAndTheBackKeyQuits) {
  visitMenu();
  EXPECT_FALSE(host.device().quitRequested());

  host.input().queueKeyDown(orb::Key::Escape);
  host.step();
  // The host records the request and keeps running, which lets the same test go on to press the
  // back button.
  EXPECT_TRUE(host.device().quitRequested());

  button("BackButton").click();
  host.step();
  EXPECT_EQ(activeScene(), "Splash");
  EXPECT_THAT(effectsPlayed(), ElementsAre("acClick"));
}

}  // namespace
}  // namespace shell::test
