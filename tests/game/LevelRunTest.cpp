/*
 * Plays whole levels in the real game scene over a test catalogue, from the first frame to the win
 * or loss panel and on to the next scene. A test calls play, moves the heroine with the joystick
 * or delivers a contact directly, lets time pass, and then reads the controller, the panels, the
 * flushed preferences, the events and the sounds. Win panels come two seconds after the win, and a
 * scene change is checked only after a further step. A loaded scene brings its own controller, so
 * tests fetch it again with controller() after a restart or a next level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/IntArrayStore.h"
#include "game/Timer.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/game/LevelRunFixture.h"

namespace run::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// An image without a sprite gives an empty name, so a comparison fails instead of reading through
// null.
std::string shown(const orb::Image& image) {
  return image.sprite() ? image.sprite()->name : std::string();
}

// Levels 1 to 20 and 88 to 89 are coin corridors; 21 is a one-second countdown.
class LevelRunTest : public LevelRunFixture {
 protected:
  LevelRunTest() {
    // All 89 entries exist so that level numbers match their places, but only the levels that are
    // played get a maze; an empty one writes no file.
    std::vector<TestLevel> levels(89, TestLevel{"\"COINS\"", {30, 60, 90}, ""});
    for (int level : {1, 2, 3, 4, 5, 10, 15, 20, 88, 89}) {
      levels[static_cast<std::size_t>(level - 1)].maze = corridor("o o o");
    }
    // Index 20 is level 21. Its countdown starts from the last star time, here 1 s.
    levels[20] = {"\"TIMEKEEPER\"", {0.2f, 0.5f, 1}, corridor(".")};
    writeCatalogue(levels);
  }

  // A failed ASSERT leaves only this helper, and the calling test goes on after it with the
  // failure recorded.
  void press(const std::string& name) {
    orb::GameObject* object = orb::GameObject::find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->getComponent<orb::Button>()->click()) << name;
  }

  // The heroine runs down the corridor to the rabbit, picking up what lies on her way.
  void walkToTheRabbit() {
    host.moveJoystick(1, 0);
    // The limit of 500 frames turns a heroine who gets stuck into a failure instead of an endless
    // loop.
    for (int frame = 0; frame < 500 && !contacts().partidaGanada; ++frame) {
      host.step();
    }
    ASSERT_TRUE(contacts().partidaGanada) << "she never reached the rabbit";
  }

  // Gives the first event of that name, or null if there is none. The pointer leads into the
  // host's own record, so read it before more events are sent.
  const orb::EventRecord* socialEvent(const std::string& name) {
    for (const orb::EventRecord& record : host.social().events()) {
      if (record.name == name) {
        return &record;
      }
    }
    return nullptr;
  }
};

TEST_F(LevelRunTest,
       WalkingThroughEveryCoinToTheRabbitWinsThreeStarsAndShowsTheWinTwoSecondsLater) {
  GameController& run = play(1);
  walkToTheRabbit();

  EXPECT_EQ(run.counterCoins, 3);
  EXPECT_EQ(run.coinsText->text(), "3/3");
  EXPECT_EQ(run.stars, 3);
  EXPECT_FALSE(run.timer->timerIsRunning);
  EXPECT_EQ(flushed("TimerRunning"), 0);
  EXPECT_EQ(IntArrayStore::GetIntArray("EstrellasArray"), std::vector<std::int32_t>{3});
  // Winning level 1 raises the stored progress to 1 + 1 = 2.
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), 2);
  const orb::EventRecord* completed = socialEvent("LEVEL_COMPLETED_1");
  ASSERT_NE(completed, nullptr);
  EXPECT_EQ(completed->params.at(0), (orb::EventParameter{"stars", std::int64_t{3}}));
  EXPECT_EQ(completed->valueToSum, 1);
  EXPECT_FALSE(contacts().baseJoystick->activeSelf());
  EXPECT_THAT(newSounds(), Contains("acWin"));

  // The two runs straddle the two seconds: at 1.9 s the panel is still hidden, at 1.9 + 0.2 = 2.1
  // s it shows.
  host.run(1.9);
  EXPECT_FALSE(run.panelWin->activeSelf());
  host.run(0.2);
  EXPECT_TRUE(run.panelWin->activeSelf());
  EXPECT_EQ(shown(*run.numStarsImg), "3_estrellas");
  EXPECT_FALSE(ratingPanel->activeSelf()) << "level 1 asks for no rating";
}

TEST_F(LevelRunTest, AWinWithCoinsLeftBehindEarnsFewerStarsAndReplacesAnEarlierCount) {
  // Level 3 is the third entry. Ending with {3, 3, 1} shows that a worse result replaces a better
  // one and that the other levels keep theirs.
  IntArrayStore::SetIntArray("EstrellasArray", {3, 3, 3});
  GameController& run = play(3);
  host.moveJoystick(1, 0);
  host.step();
  // One coin is counted by a direct call, and touching "conejo" then wins at once, so the other
  // two coins are never picked up.
  run.gotCoin();
  touch("conejo");
  EXPECT_EQ(run.stars, 1) << "one of three coins";
  EXPECT_EQ(IntArrayStore::GetIntArray("EstrellasArray"), (std::vector<std::int32_t>{3, 3, 1}));
  host.run(2.1);
  EXPECT_EQ(shown(*run.numStarsImg), "1_estrellas");
}

TEST_F(LevelRunTest, TheRatingIsOfferedAfterWinningEveryTenthLevelUntilTheGameIsRated) {
  const std::vector<std::pair<int, bool>> cases{{5, false}, {10, true}, {15, false}, {20, true}};
  for (const auto& [level, offered] : cases) {
    // The panel outlives the game scene, so the offer made after level 10 would otherwise still be
    // showing when level 15 is checked.
    ratingPanel->setActive(false);
    play(level);
    touch("conejo");
    host.run(1.9);
    EXPECT_FALSE(ratingPanel->activeSelf()) << level;
    host.run(0.2);
    EXPECT_EQ(ratingPanel->activeSelf(), offered) << level;
  }

  // Level 20 made the offer just above, so only the stored flag can account for its absence now.
  host.prefs().setInt("IsRated", 1);
  ratingPanel->setActive(false);
  play(20);
  touch("conejo");
  host.run(2.1);
  EXPECT_FALSE(ratingPanel->activeSelf()) << "rated already";
}

TEST_F(LevelRunTest, CaughtByTheQueenTheLevelIsLostWithItsPanelEventAndStoppedClock) {
  GameController& run = play(2);
  host.moveJoystick(1, 0);
  host.step();
  // The clock has to be running at this point, or finding it stopped after the loss would prove
  // nothing.
  ASSERT_EQ(flushed("TimerRunning"), 1);
  // A bare object with the tag "reina" is enough, as the contact is delivered by hand and needs no
  // moving queen.
  orb::GameObject* queen = orb::GameObject::create("Queen");
  queen->setTag("reina");
  // Throws away the sounds so far, so that the exact list below holds only those of the loss.
  newSounds();

  bump(*queen);
  host.step();
  EXPECT_TRUE(run.panelLooseQueen->activeSelf());
  EXPECT_FALSE(run.panelLooseClock->activeSelf());
  EXPECT_FALSE(run.Joystick->activeSelf());
  EXPECT_FALSE(run.timer->timerIsRunning);
  EXPECT_EQ(flushed("TimerRunning"), 0);
  EXPECT_THAT(events(), Contains("LEVEL_FAILED_2_QUEEN"));
  EXPECT_THAT(newSounds(), ElementsAre("acLoose", "acLoose"))
      << "the heroine's fall and the level's loss each play it";
  EXPECT_TRUE(contacts().muerta);

  // She is already marked as caught, so a second touch must send no second event and play no
  // sound.
  bump(*queen);
  const std::vector<std::string> sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "LEVEL_FAILED_2_QUEEN"), 1);
  EXPECT_THAT(newSounds(), ElementsAre()) << "only the first touch counts";
}

TEST_F(LevelRunTest, TheCountdownRunningOutLosesTheLevelByTime) {
  GameController& run = play(21);
  // The push goes across the corridor instead of along it, so she cannot reach the rabbit before
  // the 1 s clock runs out within the 1.2 s.
  host.moveJoystick(0, 1);
  host.run(1.2);
  EXPECT_TRUE(run.panelLooseClock->activeSelf());
  EXPECT_FALSE(run.panelLooseQueen->activeSelf());
  EXPECT_FALSE(run.Joystick->activeSelf());
  EXPECT_EQ(flushed("TimerRunning"), 0);
  EXPECT_THAT(events(), Contains("LEVEL_FAILED_21_TIME"));
  EXPECT_TRUE(orb::Log::contains("Time has run out!"));
  EXPECT_THAT(newSounds(), Contains("acLoose"));
}

TEST_F(LevelRunTest, PauseStopsTheClockAndHidesTheJoystickAndResumeUndoesBoth) {
  GameController& run = play(1);
  host.moveJoystick(1, 0);
  host.step(5);
  newSounds();

  press("PauseButton");
  EXPECT_TRUE(run.PanelPause->activeSelf());
  EXPECT_FALSE(run.Joystick->activeSelf());
  EXPECT_EQ(flushed("TimerRunning"), 0);
  // Read once the pause is on; ten more frames must leave it exactly as it is.
  const float counted = run.timer->timeCount;
  host.step(10);
  EXPECT_EQ(run.timer->timeCount, counted);

  press("ResumeButton");
  EXPECT_FALSE(run.PanelPause->activeSelf());
  EXPECT_TRUE(run.Joystick->activeSelf());
  EXPECT_EQ(flushed("TimerRunning"), 1);
  host.step();
  // This level counts upwards, so one frame after resuming the count must be higher.
  EXPECT_GT(run.timer->timeCount, counted);
  EXPECT_THAT(newSounds(), ElementsAre("acClick", "acClick"));
}

TEST_F(LevelRunTest, HomeLoadsTheMenuAndRestartTheSameLevelWithItsEvent) {
  play(4);
  press("PauseButton");
  press("RestartButton");
  // The restart takes effect in this step. It builds a new scene, which is why the controller is
  // looked up again below.
  host.step();
  EXPECT_EQ(activeScene(), "Game");
  EXPECT_EQ(controller().nivel, 4);
  EXPECT_THAT(events(), Contains("PRESS_RESTART"));

  press("PauseButton");
  press("HomeButton");
  host.step();
  EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(LevelRunTest, NextLevelStoresAndPlaysTheNextLevelBelowTheLast) {
  play(88);
  touch("conejo");
  host.run(2.1);
  press("NextLevelButton");
  // The new number is flushed by the press itself, before the step that loads the scene.
  EXPECT_EQ(flushed("nivel"), 89);
  host.step();
  EXPECT_EQ(activeScene(), "Game");
  EXPECT_EQ(controller().nivel, 89);

  // Level 89 is the last in this catalogue, so next leads to the menu and the stored level stays
  // 89.
  touch("conejo");
  host.run(2.1);
  press("NextLevelButton");
  host.step();
  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_EQ(flushed("nivel"), 89);
}

// A catalogue of twelve coin corridors, as many levels as the game ships.
class LastLevelTest : public LevelRunFixture {
 protected:
  static constexpr int kLevels = 12;

  LastLevelTest() {
    writeCatalogue(std::vector<TestLevel>(kLevels, {"\"COINS\"", {30, 60, 90}, corridor("o")}));
    host.scenes().sceneLoaded.subscribe(this, &LastLevelTest::sceneLoaded);
  }
  // The host belongs to the base class and outlives scenesLoaded, so the handler has to be removed
  // before that list is destroyed.
  ~LastLevelTest() override {
    host.scenes().sceneLoaded.unsubscribe(this, &LastLevelTest::sceneLoaded);
  }

  // Wins the level being played and presses next on its win panel.
  void winAndPressNext() {
    // Wins by contact without walking, then waits past the two seconds so that the win panel is up
    // before next is pressed.
    touch("conejo");
    host.run(2.1);
    orb::GameObject* next = orb::GameObject::find("NextLevelButton");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->getComponent<orb::Button>()->click());
  }

  // Keeps the scene names in load order, so a test can tell a direct change from one with a stop
  // on the way.
  void sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& loaded) {
    scenesLoaded.push_back(loaded.scene.name);
  }

  std::vector<std::string> scenesLoaded;
};

TEST_F(LastLevelTest, NextAfterTheLevelBeforeTheLastPlaysTheLastLevel) {
  play(kLevels - 1);
  winAndPressNext();
  EXPECT_EQ(flushed("nivel"), kLevels);
  host.step();
  EXPECT_EQ(activeScene(), "Game");
  EXPECT_EQ(controller().nivel, kLevels);
}

TEST_F(LastLevelTest, NextAfterTheLastLevelReturnsToTheMapWithoutTryingALevelPastIt) {
  play(kLevels);
  winAndPressNext();
  // Forgets the loads that led up to the press, so the list holds only what the press caused.
  // Three steps instead of one leave time for an unwanted extra load to show.
  scenesLoaded.clear();
  host.step(3);

  EXPECT_EQ(activeScene(), "Menu");
  EXPECT_THAT(scenesLoaded, ElementsAre("Menu")) << "no game scene on the way";
  EXPECT_EQ(host.prefs().getInt("nivel"), kLevels);
  // Progress goes to 13 although the catalogue ends at 12, while the level to play stays 12.
  EXPECT_EQ(host.prefs().getInt("nivelTotal"), kLevels + 1) << "the win is still recorded";
  EXPECT_THAT(events(), Not(Contains("LEVEL_START_" + std::to_string(kLevels + 1))));
  for (const orb::Log::Entry& entry : orb::Log::entries()) {
    EXPECT_NE(entry.level, orb::Log::Level::Error) << entry.text;
  }
}

// The same press goes to two places: the social record gets the plain name, and the analytics
// record gets it with the scene name added.
TEST_F(LevelRunTest, MoreAppsSendsItsEventWithThePlaceEvenWithoutAnAdController) {
  play(1);
  press("MoreAppsButton");
  EXPECT_THAT(events(), Contains("PRESS_MOREAPPS"));
  std::vector<std::string> analytics;
  for (const orb::EventRecord& record : host.analytics().events()) {
    analytics.push_back(record.name);
  }
  EXPECT_THAT(analytics, Contains("PRESS_MOREAPPS_Game"));
  EXPECT_FALSE(orb::Log::contains("exception")) << "no controller is not a fault";
}

}  // namespace
}  // namespace run::test
