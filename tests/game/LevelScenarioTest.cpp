// Plays whole levels headless, the way `orbwright --autoplay` does: every shipped level is won
// with three stars by the autopilot, which only moves the joystick; losses to the Queen and to
// the countdown end the level with their own panel and event and stop the clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autopilot.h"
#include "game/GameController.h"
#include "game/LevelConfiguration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Joystick.h"
#include "scenes/GameScene.h"
#include "tests/game/RunAssets.h"
#include "tests/support/TestHost.h"

namespace {

using orb::GameObject;

// Simulated time advances in fixed steps of a sixtieth of a second, so a run does not depend on
// how fast the machine is.
constexpr double kFrame = 1.0 / 60.0;
// Makes 24000 frames, or 400 simulated seconds. A pilot that gets stuck then ends the loop with an
// unfinished result, and the test fails instead of hanging.
constexpr int kMaxFrames = 60 * 400;
// The autopilot must beat the three-star time by this factor, so a careful player can too.
constexpr float kMargin = 1.2f;

// Shared ground for the whole-level tests: it registers the scenes, opens a level and lets the
// autopilot play it.
class LevelScenarioTest : public ::testing::Test {
 protected:
  // Splash and Menu get empty builders, so a change to either scene has somewhere to go without
  // building its contents. Only Game is built for real.
  LevelScenarioTest() {
    host.scenes().registerScene("Splash", "Assets/Escenas/Splash", [] {});
    host.scenes().registerScene("Menu", "Assets/Escenas/Menu", [] {});
    host.scenes().registerScene("Game", "Assets/Escenas/Game", buildGameScene);
    host.prefs().setInt("IsRated", 1);  // no rating panel over the win
  }

  // The level number has to be stored before the scene loads, because the scene takes the level to
  // play from this preference.
  void open(int level) {
    host.prefs().setInt("nivel", level);
    host.loadScene("Game");
  }

  // Steps the host until the pilot reports a finished result, the frame limit is reached or the
  // pilot's reference turns empty. In the last case a default result comes back, which the
  // callers' outcome checks then judge.
  AutopilotResult autoplay(int level) {
    open(level);
    const orb::Ref<Autopilot> pilot = GameObject::create("Autopilot")->addComponent<Autopilot>();
    for (int frame = 0; frame < kMaxFrames && pilot && !pilot->result().finished(); ++frame) {
      host.step(1, kFrame);
    }
    return pilot ? pilot->result() : AutopilotResult{};
  }

  GameController& run() const {
    return *GameObject::find("GameController")->getComponent<GameController>();
  }

  bool sent(const std::string& event) {
    const auto& events = host.analytics().events();
    return std::any_of(events.begin(), events.end(),
                       [&](const orb::EventRecord& e) { return e.name == event; });
  }

  // Loaded on first use and kept for the rest of the process, so the parameterised levels share
  // one parse of the catalogue.
  static const LevelConfiguration& shipped() {
    static const LevelConfigurationLoad load =
        LevelConfiguration::load(std::filesystem::path(ORB_ASSETS_DIR) / kLevelCatalogueAsset);
    return *load.configuration;
  }

  void expectThreeStarsWithAMargin(int level) {
    const AutopilotResult result = autoplay(level);
    ASSERT_EQ(result.outcome, AutopilotResult::Outcome::Won) << result.text();
    EXPECT_EQ(result.stars, 3) << result.text();
    EXPECT_EQ(result.coins, result.maxCoins);
    EXPECT_EQ(result.cards, result.maxCards);
    const TimeStars& t = shipped().Levels[static_cast<std::size_t>(level - 1)].timeForStars;
    // A countdown starts at Star3 and reports the time left, so the time used is the difference.
    // With Star3 = 90, Star2 = 40 and 70 s left, 20 s were taken of 50 allowed, and 20 * 1.2 = 24
    // passes. A level that counts up compares its time with Star1 directly.
    const float taken = result.countdown ? t.Star3 - result.time : result.time;
    const float allowed = result.countdown ? t.Star3 - t.Star2 : t.Star1;
    EXPECT_LE(taken * kMargin, allowed) << result.text();
    // The default of -1 makes a key that was not written fail here, just as a running clock would.
    EXPECT_EQ(host.prefs().getInt("TimerRunning", -1), 0);
  }

  orb::test::TestHost host;
};

class ShippedLevelTest : public LevelScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelTest, TheAutopilotWinsItWithThreeStars) {
  // Seeded before the level opens, so that random choices repeat from run to run.
  orb::Random::seed(1);
  expectThreeStarsWithAMargin(GetParam());
  EXPECT_TRUE(run().panelWin->activeSelf());
}

// Range leaves out its end, so this covers levels 1 to 36.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Range(1, 37),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

// The parameter is a pair of level and seed, in that order.
class RandomQueenTest : public LevelScenarioTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RandomQueenTest, TheAutopilotWinsWhereverTheQueenWanders) {
  const auto [level, seed] = GetParam();
  orb::Random::seed(static_cast<std::uint64_t>(seed));
  expectThreeStarsWithAMargin(level);
}

// Two levels times seeds 2 to 6 give ten tests, named like Level7Seed2. Seed 1 is left out because
// ShippedLevelTest already plays these levels with it.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomQueenTest,
                         ::testing::Combine(::testing::Values(7, 12), ::testing::Range(2, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Levels of a private catalogue, for the losses.
class LevelLossTest : public LevelScenarioTest {
 protected:
  // The arguments are pasted into the JSON as they stand: types needs its own quotes, and an empty
  // string gives an empty list. The maze is stored as Labyrinth1, so the level to open is 1.
  void writeLevel(const std::string& types, const std::string& times, const std::string& maze) {
    assets.writeFile(kLevelCatalogueAsset, "{\"levels\": [{\"types\": [" + types +
                                               "], \"timeForStars\": " + times + "}]}");
    assets.writeFile("Prefabs/Levels/Labyrinth1.maze", maze);
  }

  // The cause must be spelled as in the event name, QUEEN or TIME. Comparing both loss panels with
  // it also proves that the other one stayed hidden.
  void expectLoss(const char* cause) {
    EXPECT_FALSE(run().panelWin->activeSelf());
    EXPECT_EQ(run().panelLooseQueen->activeSelf(), std::string(cause) == "QUEEN");
    EXPECT_EQ(run().panelLooseClock->activeSelf(), std::string(cause) == "TIME");
    EXPECT_TRUE(sent("LEVEL_FAILED_1_" + std::string(cause)));
    EXPECT_EQ(host.prefs().getInt("TimerRunning", -1), 0);
  }

  run::test::RunAssets assets;
};

// The rabbit is seven cells, or 14 m, from the start, and the countdown allows only 2 s.
TEST_F(LevelLossTest, TheAutopilotTooSlowForTheCountdownLosesByTime) {
  writeLevel("\"TIMEKEEPER\"", R"({"Star1": 0.5, "Star2": 1, "Star3": 2})",
             "+-+-+-+-+-+-+-+-+\n"
             "|@ . . . . . . R|\n"
             "+-+-+-+-+-+-+-+-+\n");
  const AutopilotResult result = autoplay(1);
  EXPECT_EQ(result.outcome, AutopilotResult::Outcome::Lost) << result.text();
  EXPECT_EQ(result.reason, "TIME");
  EXPECT_THAT(result.text(), ::testing::HasSubstr("lost (TIME)"));
  expectLoss("TIME");
}

// The Queen stands between the heroine and the rabbit in a corridor one cell wide, so walking east
// must meet her.
TEST_F(LevelLossTest, WalkingIntoTheQueenLosesTheLevel) {
  writeLevel("", R"({"Star1": 30, "Star2": 60, "Star3": 0})",
             "+-+-+-+-+-+-+-+\n"
             "|@ . . 0 Q 1 R|\n"
             "+-+-+-+-+-+-+-+\n");
  open(1);
  // Gives up after 600 frames, or 10 simulated seconds; expectLoss then reports the missing panel.
  for (int frame = 0; frame < 600 && !run().panelLooseQueen->activeSelf(); ++frame) {
    if (orb::Joystick* stick = orb::Joystick::find("Movement")) {
      stick->setAxes(1, 0);  // the camera looks north: the stick's right is east
    }
    host.step(1, kFrame);
  }
  expectLoss("QUEEN");
}

}  // namespace
