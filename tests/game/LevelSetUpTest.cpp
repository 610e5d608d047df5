/*
 * Starts levels of a small private catalogue and checks the state the game controller leaves
 * behind: panels, counters, start positions, navigation surfaces, clock, joystick and stored
 * progress. The fixture writes the catalogue in its constructor, and a test then sets preferences
 * before it starts a level, since they are read during the start. Most tests go through play() and
 * inspect the controller it returns. The clock tests go on to deflect the joystick, because the
 * clock waits for that. The last two tests load the scene directly, as they expect to end in the
 * menu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/IndicadorCarta.h"
#include "game/PanelCartasManager.h"
#include "game/Timer.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshSurface.h"
#include "tests/game/LevelRunFixture.h"

namespace run::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Holds the catalogue of six levels that the tests below pick from by number.
class LevelSetUpTest : public LevelRunFixture {
 protected:
  // The order fixes the level numbers: 1 coins, 2 cards, 3 countdown, 4 no goal, 5 a maze with no
  // text, which cannot load, and 6 coins again. Level 6 gives out-of-range numbers a playable last
  // level to land on, so adding or moving entries changes what the tests below expect.
  LevelSetUpTest() {
    writeCatalogue({
        {"\"COINS\"", {30, 60, 90}, corridor("o o o")},
        {"\"CARDS\"",
         {30, 60, 90},
         "+-+-+-+-+-+-+\n"
         "|. @ h H C R|\n"
         "+-+-+-+ +-+-+\n"
         "|. . . H . .|\n"
         "+-+-+-+-+-+-+\n"},
        {"\"TIMEKEEPER\"", {20, 40, 90}, corridor(".")},
        {"", {30, 60, 90}, corridor("o o")},
        {"\"COINS\"", {30, 60, 90}, ""},
        {"\"COINS\"", {30, 60, 90}, corridor("o")},
    });
  }

  // The controller's Joystick member is the game object; the component of the same name has to be
  // fetched from it.
  orb::Joystick& stick() { return *controller().Joystick->getComponent<orb::Joystick>(); }
};

TEST_F(LevelSetUpTest, ACoinLevelShowsItsCounterNumberAndTutorialAndStartsPlay) {
  GameController& run = play(1);

  EXPECT_EQ(run.nivel, 1);
  EXPECT_EQ(run.NumLevelText->text(), "1");
  EXPECT_TRUE(run.PanelMonedas->activeSelf());
  EXPECT_FALSE(run.PanelCartas->activeSelf());
  EXPECT_EQ(run.maxCoins, 3);
  EXPECT_EQ(run.coinsText->text(), "0/3");
  EXPECT_TRUE(run.panelTutos->activeSelf());
  EXPECT_TRUE(run.Player->activeSelf());
  EXPECT_TRUE(run.Cat->activeSelf());
  // Checks the parents as well, since an active joystick under an inactive canvas would not be
  // usable.
  EXPECT_TRUE(run.Joystick->activeInHierarchy());
  EXPECT_TRUE(run.JoystickCanvas->activeSelf());
  EXPECT_THAT(events(), Contains("LEVEL_START_1"));
  EXPECT_FALSE(run.timer->timerIsRunning);
}

TEST_F(LevelSetUpTest, TheHeroineAndTheCatStartOnTheirCellsOfTheMaze) {
  GameController& run = play(1);
  // Cells are 2 m wide and the six-cell corridor is centred on the origin: the cat's cell, hers,
  // three coins and the rabbit.
  const orb::Vec3 heroine = run.Player->transform().position();
  const orb::Vec3 cat = run.Cat->transform().position();
  // Six cells of 2 m have their centres at x = -5, -3, -1, 1, 3 and 5. The cat has the first cell
  // and the heroine the second.
  EXPECT_NEAR(heroine.x, -3, 0.3);
  EXPECT_NEAR(cat.x, -5, 0.3);
  EXPECT_NEAR(heroine.z, 0, 0.3);
}

TEST_F(LevelSetUpTest, BothNavigationSurfacesAreBuiltOverTheMaze) {
  GameController& run = play(1);
  // Asserted rather than expected, because sampling a surface that was not built would tell
  // nothing.
  ASSERT_TRUE(run.catmeshSurface->built());
  ASSERT_TRUE(run.queenMeshSurface->built());
  orb::Vec3 onSurface;
  // x = 4 lies on the border between the last two cells, centred at 3 and 5, and the search may
  // stray only 0.5 m from it.
  EXPECT_TRUE(run.catmeshSurface->samplePosition({4, 0, 0}, onSurface, 0.5f))
      << "the far end of the corridor is walkable";
}

// She starts at x = -3, so passing -1 means a full cell of 2 m. The cat starts 2 m behind her;
// ending closer than that after she has stopped shows that it followed.
TEST_F(LevelSetUpTest, TheCatCatchesUpWithTheHeroineAfterSheRunsAhead) {
  GameController& run = play(1);
  host.moveJoystick(1, 0);
  host.run(0.8);
  host.moveJoystick(0, 0);
  host.run(3);
  const orb::Vec3 heroine = run.Player->transform().position();
  const orb::Vec3 cat = run.Cat->transform().position();
  EXPECT_GT(heroine.x, -1) << "she ran at least a cell";
  EXPECT_LT(orb::Vec3::distance(heroine, cat), 2.0f);
}

TEST_F(LevelSetUpTest, LevelStartUnlocksTheLevelButNeverLowersTheUnlockedLevel) {
  host.prefs().setInt("nivelTotal", 1);
  // The controller still holds the 1 it read at the start, while the store already has the 3 of
  // the level just opened.
  EXPECT_EQ(play(3).nivelTotal, 1);
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), 3);

  host.prefs().setInt("nivelTotal", 5);
  play(1);
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), 5);
}

// Read by rows, the maze has the cards H, C, H, yet both hearts come before the club in the panel.
// The lower-case h is a pickup and does not count as a card.
TEST_F(LevelSetUpTest, ACardLevelAddsOneIndicatorPerCardBySuitOrder) {
  GameController& run = play(2);
  EXPECT_TRUE(run.PanelCartas->activeSelf());
  EXPECT_FALSE(run.PanelMonedas->activeSelf());
  EXPECT_EQ(run.maxCards, 3);
  std::vector<TypeCard> kinds;
  for (const auto& carta : run.PanelCartas->getComponent<PanelCartasManager>()->Cartas) {
    kinds.push_back(carta->type);
  }
  EXPECT_THAT(kinds, ElementsAre(TypeCard::CORAZONES, TypeCard::CORAZONES, TypeCard::TREBOLES));
}

// The start time is the third star time, 90 s, shown as 01:30. It must stay there through idle
// frames.
TEST_F(LevelSetUpTest, ACountdownLevelShowsItsStartTimeWithoutRunningTheClock) {
  GameController& run = play(3);
  host.step(5);
  EXPECT_TRUE(run.timekeeperMode);
  EXPECT_EQ(run.timer->timeText->text(), "01:30");
  EXPECT_FALSE(run.timer->timerIsRunning);

  host.moveJoystick(1, 0);
  host.step();
  EXPECT_TRUE(run.timer->timerIsRunning);
  EXPECT_TRUE(run.timer->isTimmerCountDown);
  host.step();
  // The first step after the deflection started the clock and this one takes time off. Just under
  // 90 s are left, and the display drops the fraction, hence 01:29.
  EXPECT_EQ(run.timer->timeText->text(), "01:29");
}

TEST_F(LevelSetUpTest, ALevelWithoutTheCoinGoalCountsNoCoinsEvenWithCoinsInItsMaze) {
  GameController& run = play(4);
  EXPECT_EQ(run.maxCoins, 0);
  EXPECT_FALSE(run.PanelMonedas->activeSelf());
  EXPECT_FALSE(run.PanelCartas->activeSelf());
}

// Idle frames leave firstTime set. Half a deflection on one axis is enough to clear it and start
// the clock, which counts up here because the level has no countdown.
TEST_F(LevelSetUpTest, TheFirstJoystickDeflectionStartsTheClockAndPublishesIt) {
  GameController& run = play(1);
  host.step(10);
  EXPECT_TRUE(run.firstTime);
  EXPECT_FALSE(run.timer->timerIsRunning);

  host.moveJoystick(0, 0.5f);
  host.step();
  EXPECT_FALSE(run.firstTime);
  EXPECT_TRUE(run.timer->timerIsRunning);
  EXPECT_FALSE(run.timer->isTimmerCountDown);
  EXPECT_EQ(flushed("TimerRunning"), 1);
}

// An empty optional leaves its preference unwritten, which tests the default rather than a stored
// value.
struct AnchorCase {
  std::string label;
  std::optional<std::string> anchor;
  std::optional<int> extended;
  orb::JoystickAnchor expectedAnchor;
  // The map button goes to the side away from the joystick, so this is true for a left anchor.
  bool mapOnTheRight;
  bool extendedRadius;
};

class JoystickPlacementTest : public LevelSetUpTest,
                              public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(JoystickPlacementTest, TheStoredPreferencesPlaceTheJoystickAndTheMapButton) {
  const AnchorCase& c = GetParam();
  if (c.anchor) {
    host.prefs().setString("JoystickAnchor", *c.anchor);
  }
  if (c.extended) {
    host.prefs().setInt("JoystickExtendedRadius", *c.extended);
  }
  GameController& run = play(1);
  EXPECT_EQ(stick().anchor(), c.expectedAnchor);
  EXPECT_EQ(stick().extendedRadius(), c.extendedRadius);
  EXPECT_EQ(run.panelMapDer->activeSelf(), c.mapOnTheRight);
  EXPECT_EQ(run.panelMapIzq->activeSelf(), !c.mapOnTheRight);
}

// Only the exact text Left moves the joystick to the left, and only a stored 1 extends its radius.
// Other values fall back to the right side and the normal radius.
const AnchorCase kAnchorCases[] = {
    {"NothingStored", std::nullopt, std::nullopt, orb::JoystickAnchor::Right, false, false},
    {"Left", "Left", 0, orb::JoystickAnchor::Left, true, false},
    {"Right", "Right", 1, orb::JoystickAnchor::Right, false, true},
    {"LowerCaseLeftReadsAsRight", "left", 1, orb::JoystickAnchor::Right, false, true},
    {"UnknownText", "Middle", 0, orb::JoystickAnchor::Right, false, false},
    {"ExtendedOnlyForOne", "Left", 2, orb::JoystickAnchor::Left, true, false},
};

INSTANTIATE_TEST_SUITE_P(Preferences, JoystickPlacementTest, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return info.param.label; });

struct StoredLevelCase {
  std::string label;
  int stored;
  int played;
};

class StoredLevelTest : public LevelSetUpTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

// With six levels in the catalogue, 0 and -3 become 1, while 7 and 1000 become 6. The repaired
// number is written back, and the correction is logged exactly once.
TEST_P(StoredLevelTest, AStoredLevelOutsideTheCataloguePlaysTheNearestLevelAndRepairsTheStore) {
  const StoredLevelCase& c = GetParam();
  GameController& run = play(c.stored);

  EXPECT_EQ(activeScene(), "Game");
  EXPECT_EQ(run.nivel, c.played);
  EXPECT_EQ(run.NumLevelText->text(), std::to_string(c.played));
  EXPECT_THAT(events(), Contains("LEVEL_START_" + std::to_string(c.played)));
  EXPECT_EQ(host.prefs().getInt("nivel"), c.played);
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), c.played) << "the level played is unlocked";
  EXPECT_EQ(orb::Log::count("Progress: stored \"nivel\" = " + std::to_string(c.stored) +
                            " is out of range; using " + std::to_string(c.played)),
            1u);
}

const StoredLevelCase kStoredLevels[] = {
    {"LevelZero", 0, 1},
    {"NegativeLevel", -3, 1},
    {"JustBeyondTheCatalogue", 7, 6},
    {"FarBeyondTheCatalogue", 1000, 6},
};

INSTANTIATE_TEST_SUITE_P(OutOfRange, StoredLevelTest, ::testing::ValuesIn(kStoredLevels),
                         [](const auto& info) { return info.param.label; });

// Level 5 has an empty maze text. Its number is within the catalogue, so it is not repaired, and
// the failure only shows when the maze is loaded.
TEST_F(LevelSetUpTest, ALevelWhoseMazeDoesNotLoadIsLoggedAndSendsThePlayerToTheMenu) {
  host.prefs().setInt("nivel", 5);
  host.loadScene("Game");
  host.step();
  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_TRUE(
      orb::Log::contains("GameController: the maze of level 5 did not load; back to the menu"));
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), 5) << "unlocked before its maze was loaded";
}

TEST_F(LevelSetUpTest, AMissingCatalogueIsLoggedAndSendsThePlayerToTheMenu) {
  // The constructor has already written the catalogue, so it has to be deleted before the scene
  // loads.
  std::filesystem::remove(assets.folder() / kLevelCatalogueAsset);
  host.prefs().setInt("nivel", 1);
  host.loadScene("Game");
  host.step();
  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_TRUE(orb::Log::contains("GameScene: "));
  EXPECT_TRUE(
      orb::Log::contains("GameController: there is no level catalogue to play; back to the menu"));
  EXPECT_EQ(host.prefs().getInt("nivel"), 1) << "nothing to repair it against";
}

}  // namespace
}  // namespace run::test
