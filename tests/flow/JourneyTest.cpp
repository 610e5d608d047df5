/*
 * Plays one whole automatic journey from the intro through three levels and back to the menu, then
 * checks what was recorded on the way. The JourneyRun constructor sets up the host, subscribes to
 * scene loads, starts the autopilot and steps until it finishes or the time limit passes. During
 * that loop the watch methods note facts that are visible only for a while, such as the first menu
 * or the moment a win panel opens. The tests share this one run and also read its live end state,
 * so the host has to stay alive, with the menu loaded, until the last of them. A separate test
 * covers a journey that stops early.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "app/AutopilotJourney.h"
#include "game/IntArrayStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/BuildScenes.h"
#include "shell/SoundManager.h"
#include "tests/support/TestHost.h"

namespace shell::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::Gt;
using ::testing::SizeIs;
using ::testing::StartsWith;
using Outcome = AutopilotResult::Outcome;

// The mediation's clock runs with game time from here, so the interstitial spacing follows play.
constexpr double kEpoch = 1'700'000'000;
// Ends the stepping loop of a journey that gets stuck; the journey is then unfinished and the
// first test fails.
constexpr double kLongestJourney = 600;  // [s of game time]
// The unit for tolerances, since events are noticed only once per frame.
constexpr double kFrame = orb::test::TestHost::kFrame;

// Added by sceneLoaded() with the flag still false; play() sets the flag after the frame has run.
struct SceneVisit {
  std::string name;
  double at = 0;
  // Whether the scene load's interstitial request passed the spacing.
  bool interstitial = false;
};

// Added when a win is noticed, with panelAt 0 until the win panel is first seen, which also fills
// in the picture.
struct WinShown {
  int level = 0;
  double wonAt = 0;
  double panelAt = 0;
  std::string picture;
};

// The file holds a single app, and the brackets turn it into the array that is served as the
// reply.
std::string shippedAppData() {
  std::ifstream file(std::string(ORB_ASSETS_DIR) + "/server/apps/41.json");
  return "[" + std::string(std::istreambuf_iterator<char>(file), {}) + "]";
}

// Gives an empty name for a missing object, a missing image or an image without a sprite, so
// callers can ask in any scene.
std::string pictureOf(const std::string& objectName) {
  orb::GameObject* object = orb::GameObject::find(objectName);
  auto* image = object != nullptr ? object->getComponent<orb::Image>() : nullptr;
  return image != nullptr && image->sprite() ? image->sprite()->name : std::string();
}

// Rests on find() alone, with no separate check of the active state.
bool showing(const std::string& objectName) {
  return orb::GameObject::find(objectName) != nullptr;
}

// A new player, English, outside the consent countries, with the shipped mediation reply: the
// journey from the intro to level 3 and back to the level select, watched frame by frame.
struct JourneyRun {
  // Everything is prepared before loadScene(0): the subscription so that the intro is recorded as
  // the first visit, and the journey's fields while its object is still inactive.
  JourneyRun() {
    PubliController::setClock([] { return kEpoch + orb::Time::time(); });
    host.setLanguage(orb::SystemLanguage::English);
    host.setLocale("en_US");
    host.settings().set("appId", "41");
    host.settings().set("mediation.server", "http://mediacion.test/");
    host.answer("http://mediacion.test/get_app_cliente?id=41&version=1&user=admin", 200,
                shippedAppData());
    registerBuildScenes(host.scenes());
    host.scenes().sceneLoaded.subscribe(this, &JourneyRun::sceneLoaded);

    orb::GameObject* object = orb::GameObject::create("Journey", orb::Activation::Inactive);
    journey = object->addComponent<AutopilotJourney>();
    journey->lastLevel = 3;
    journey->out = &lines;
    object->setActive(true);
    host.scenes().loadScene(0);
    play();
  }
  // The level is read from the preferences at the load, so levelsOpened shows which level was
  // stored as each Game scene began.
  void sceneLoaded(orb::Object* /*sender*/, const orb::SceneLoaded& loaded) {
    visits.push_back({loaded.scene.name, orb::Time::time(), false});
    if (loaded.scene.name == "Game") {
      levelsOpened.push_back(host.prefs().getInt("nivel"));
    }
  }

  // An interstitial request that passes changes tiempo_ultimo_inter, so comparing its value around
  // a scene load tells whether that load's request got through.
  void play() {
    std::int32_t lastInterstitial = PubliController::tiempo_ultimo_inter;
    std::size_t visitsSeen = 0;
    std::size_t winsSeen = 0;
    while (!journey->finished() && orb::Time::time() < kLongestJourney) {
      host.step();
      if (visits.size() > visitsSeen) {
        // The scene hook runs in the frame of the load; nothing else asks for interstitials.
        visitsSeen = visits.size();
        // The flag goes to the newest visit, and the remembered time moves on so that the next
        // load is judged by its own change.
        visits.back().interstitial = PubliController::tiempo_ultimo_inter != lastInterstitial;
        lastInterstitial = PubliController::tiempo_ultimo_inter;
      }
      watchTheMenu();
      watchTheLevel(winsSeen);
    }
  }

  // Takes its snapshot once, on the first frame in which the level 1 button can be pressed, so
  // before any level has been played. The scene test comes first because Nivel1 is looked up
  // without a null check.
  void watchTheMenu() {
    if (host.scenes().activeScene().name != "Menu" || !firstMenu.empty() ||
        !orb::GameObject::find("Nivel1")->getComponent<orb::Button>()->interactable()) {
      return;
    }
    firstMenu = IntArrayStore::GetIntArray("EstrellasArray");
    actualizadoOnFirstMenu = host.prefs().hasKey("actualizado");
  }

  // The caller keeps winsSeen between frames, so a win is recorded only in the frame in which the
  // number of completion events grows.
  void watchTheLevel(std::size_t& winsSeen) {
    if (host.scenes().activeScene().name != "Game") {
      return;
    }
    // The name alone is not enough, as a picture can be assigned while its image is hidden.
    if (pictureOf("ImageTuto") == "tuto_conejo_en" &&
        orb::GameObject::find("ImageTuto")->getComponent<orb::Image>()->visible()) {
      rabbitTutorialSeen = true;
    }
    const auto& events = host.social().events();
    const auto completed = std::count_if(events.begin(), events.end(), [](const auto& e) {
      return e.name.starts_with("LEVEL_COMPLETED_");
    });
    // Time and level are taken at once, while the preferences still hold the level just won.
    if (static_cast<std::size_t>(completed) > winsSeen) {
      winsSeen = static_cast<std::size_t>(completed);
      wins.push_back({host.prefs().getInt("nivel"), orb::Time::time(), 0, {}});
    }
    // A panelAt of 0 limits this to the first frame with the panel, which makes the measured delay
    // exact to about a frame.
    if (!wins.empty() && wins.back().panelAt == 0 && showing("PanelWin")) {
      wins.back().panelAt = orb::Time::time();
      wins.back().picture = pictureOf("NumStars");
    }
  }

  std::vector<std::string> effectsPlayed() const {
    return SoundManager::Instance->audioSource->history();
  }

  orb::test::TestHost host;
  AutopilotJourney* journey = nullptr;
  std::ostringstream lines;
  std::vector<SceneVisit> visits;
  std::vector<int> levelsOpened;
  std::vector<std::int32_t> firstMenu;
  // Starts as true so that a run that never reaches the menu fails the check for false.
  bool actualizadoOnFirstMenu = true;
  bool rabbitTutorialSeen = false;
  std::vector<WinShown> wins;
};

// The journey is played once for all the checks below.
class JourneyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run = std::make_unique<JourneyRun>(); }
  // Destroys the host with the run, so it does not overlap with the one JourneyStopTest creates.
  static void TearDownTestSuite() { run.reset(); }

  static inline std::unique_ptr<JourneyRun> run;
};

TEST_F(JourneyTest, GoesFromTheIntroThroughTheTitleScreenAndTheMenuIntoLevelsOneToThree) {
  ASSERT_TRUE(run->journey->finished()) << run->lines.str();
  EXPECT_EQ(run->journey->stoppedBecause(), "");
  EXPECT_THAT(run->visits,
              ElementsAre(Field(&SceneVisit::name, "Intro"), Field(&SceneVisit::name, "Splash"),
                          Field(&SceneVisit::name, "Menu"), Field(&SceneVisit::name, "Game"),
                          Field(&SceneVisit::name, "Game"), Field(&SceneVisit::name, "Game"),
                          Field(&SceneVisit::name, "Menu")));
  // The intro starts its timer in the frame after its load.
  EXPECT_NEAR(run->visits[1].at - run->visits[0].at, 3, 2 * kFrame);
  // Winning a level has to move the stored level on by one before the next load.
  EXPECT_THAT(run->levelsOpened, ElementsAre(1, 2, 3));
  // The journey writes one line per level to its output, in playing order.
  EXPECT_EQ(run->lines.str(), run->journey->levelsPlayed()[0].text() + "\n" +
                                  run->journey->levelsPlayed()[1].text() + "\n" +
                                  run->journey->levelsPlayed()[2].text() + "\n");
}

TEST_F(JourneyTest, EndsWithASummaryOfTheLevelsWonAndSucceeds) {
  std::ostringstream summary;
  // The return value is 0 for a complete journey and 1 for one that stopped early.
  EXPECT_EQ(run->journey->report(summary), 0);
  int stars = 0;
  for (const AutopilotResult& result : run->journey->levelsPlayed()) {
    stars += result.stars;
  }
  // The star total is summed from the results; 9 is three levels of three stars.
  EXPECT_THAT(summary.str(), StartsWith("journey: 3 levels won, " + std::to_string(stars) +
                                        " of 9 stars, "
                                        "0 tries lost, "));
  EXPECT_THAT(summary.str(), EndsWith("\njourney: complete, back in the level select\n"));
}

TEST_F(JourneyTest, TheFirstMenuCreatesTheStarsAndTheReturnNormalisesThemOnce) {
  // One zero for each of the 36 entries, seen before the first level was played.
  EXPECT_EQ(run->firstMenu, std::vector<std::int32_t>(36, 0));
  // The key is absent at the first menu and is 1 after the return, so it was written in between.
  EXPECT_FALSE(run->actualizadoOnFirstMenu);
  EXPECT_EQ(run->host.prefs().getInt("actualizado"), 1);
  EXPECT_THAT(IntArrayStore::GetIntArray("EstrellasArray"), SizeIs(36));
}

TEST_F(JourneyTest, EachLevelIsWonAndItsStarsShowTwoSecondsLaterThenTheMenuShowsTheBadges) {
  ASSERT_THAT(run->journey->levelsPlayed(), SizeIs(3));
  ASSERT_THAT(run->wins, SizeIs(3));
  // Read after the journey; the entry at index 0 belongs to level 1.
  const std::vector<std::int32_t> stored = IntArrayStore::GetIntArray("EstrellasArray");
  for (std::size_t i = 0; i < run->wins.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const AutopilotResult& result = run->journey->levelsPlayed()[i];
    EXPECT_EQ(result.outcome, Outcome::Won);
    EXPECT_EQ(run->wins[i].level, static_cast<int>(i + 1));
    // Both moments are noticed by frame, hence the two frames of tolerance.
    EXPECT_NEAR(run->wins[i].panelAt - run->wins[i].wonAt, 2, 2 * kFrame);
    EXPECT_EQ(run->wins[i].picture, std::to_string(result.stars) + "_estrellas");
    EXPECT_EQ(stored[i], result.stars);
    // The journey ended in the menu, so the badges are read from the live scene: a level won with
    // 2 stars must show the picture "2".
    EXPECT_EQ(pictureOf("Nivel" + std::to_string(i + 1)), std::to_string(result.stars));
  }
  // Winning level 3 opens level 4, which has no stars yet, and leaves level 5 locked.
  EXPECT_EQ(pictureOf("Nivel4"), "0");
  EXPECT_TRUE(orb::GameObject::find("Nivel4")->getComponent<orb::Button>()->interactable());
  EXPECT_EQ(pictureOf("Nivel5"), "nivel_bloqueado");
}

TEST_F(JourneyTest, LevelOneShowsTheRabbitTutorialWithThePopupSound) {
  EXPECT_TRUE(run->rabbitTutorialSeen);
  const std::vector<std::string> played = run->effectsPlayed();
  const auto popup = std::find(played.begin(), played.end(), "acPopup");
  const auto firstWin = std::find(played.begin(), played.end(), "acWin");
  EXPECT_NE(popup, played.end());
  // The history runs from oldest to newest, so a lower position means the popup played before the
  // first win.
  EXPECT_LT(popup, firstWin);
}

TEST_F(JourneyTest, SceneLoadsAskForTheInterstitialOutsideSplashWithTheShippedSpacing) {
  // At least four visits, so the loop below checks one or more loads.
  ASSERT_THAT(run->visits, SizeIs(Gt(3u)));
  EXPECT_FALSE(run->visits[1].interstitial) << "Splash never asks";
  EXPECT_TRUE(run->visits[2].interstitial) << "the first request of a run always passes";
  // The shipped spacings are 30 s, then 90 s, then 60 s each.
  const double spacings[] = {30, 90, 60};
  // The mediation counts whole seconds.
  auto clock = [](const SceneVisit& visit) { return static_cast<std::int64_t>(kEpoch + visit.at); };
  // The Menu's request was the first to pass, so the next is measured against entry 1, the 90 s
  // spacing.
  std::size_t used = 1;
  std::int64_t last = clock(run->visits[2]);
  for (std::size_t i = 3; i < run->visits.size(); ++i) {
    SCOPED_TRACE(run->visits[i].name + " at " + std::to_string(run->visits[i].at));
    // The index stops at the last entry: once two requests have passed, the 60 s spacing applies
    // to every later one.
    const double spacing = spacings[std::min(used, std::size(spacings) - 1)];
    // Strictly greater, on whole seconds: from 3.9 s to 93.95 s counts as 93 - 3 = 90 and is not
    // due, while a load at 94.1 s counts as 91 and is.
    const bool due = static_cast<double>(clock(run->visits[i]) - last) > spacing;
    EXPECT_EQ(run->visits[i].interstitial, due);
    // Only a request that passes moves the reference time and the spacing; a refused one leaves
    // both as they were.
    if (due) {
      last = clock(run->visits[i]);
      ++used;
    }
  }
}

// A level whose set-up fails sends the player back to the level select.
TEST(JourneyStopTest, ALevelThatCannotBeOpenedEndsTheJourneyWithItsReason) {
  orb::test::TestHost host;
  registerBuildScenes(host.scenes());
  // Registered after the build scenes so that it takes the place of the real Game, and its set-up
  // goes straight back to the menu.
  host.scenes().registerScene("Game", "Assets/Escenas/Game",
                              [] { orb::SceneManager::load("Menu"); });
  orb::GameObject* object = orb::GameObject::create("Journey", orb::Activation::Inactive);
  auto* journey = object->addComponent<AutopilotJourney>();
  object->setActive(true);
  host.scenes().loadScene(0);
  // Time for the intro, the title screen, the menu and the failed attempt at level 1.
  host.run(20);

  ASSERT_TRUE(journey->finished());
  EXPECT_EQ(journey->stoppedBecause(), "level 1 could not be played");
  std::ostringstream summary;
  EXPECT_EQ(journey->report(summary), 1);
  EXPECT_THAT(summary.str(), EndsWith("journey: stopped early: level 1 could not be played\n"));
}

}  // namespace
}  // namespace shell::test
