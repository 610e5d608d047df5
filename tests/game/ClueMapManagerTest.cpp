/*
 * Follows ClueMapManager from the button press to the hidden map, over a faked ad network so that
 * a test decides when a reward arrives. A press reports itself and asks the mediation for a
 * rewarded ad, leaving firstTime set while the map waits. The reward comes back through the
 * DarRecompensaIncentivado event; if firstTime is set, the manager clears it, shows the map and
 * counts down from 10 to 0 before hiding it. A press while the map is up hides it and asks for no
 * ad.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "game/ClueMapManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A frame length that sums exactly in binary, so that chained one-second waits end on the very
// frame they are due and the countdown's length can be checked to the frame.
constexpr double kExactFrame = 1.0 / 64;

// A clue map over a mediation with one fake network, "Admob", which serves placement 0 of the
// default rewarded waterfall, and a sound manager whose effects the test can read.
class ClueMapTest : public MediationTest {
 protected:
  // The mediation and the sound manager are set up before the clue map that uses them. The map
  // starts inactive and its text disabled, so a test that finds them on knows that the manager did
  // it.
  ClueMapTest() {
    crear({"Admob"});
    arrancar();
    makeSoundManager();
    GameObject* canvas = GameObject::create("Canvas");
    map = GameObject::create("MapRender", Activation::Inactive, &canvas->transform());
    countdown = GameObject::create("TextoTiempo", Activation::Active, &map->transform())
                    ->addComponent<Text>();
    countdown->setEnabled(false);
    manager = GameObject::create("ClueMapManager")->addComponent<ClueMapManager>();
    manager->MapRender = map;
    manager->textoTiempo = countdown;
  }

  // The network reports the rewarded ad it shows as watched to the end.
  void reward() { red(0).terminarIncentivado(); }

  bool shown() const { return map->activeSelf(); }
  std::string number() const { return countdown->text(); }

  // Counts since the host was made, so a test with two presses expects 2, not 1 for the latest.
  int analyticsCount(const std::string& name) {
    const std::vector<EventRecord>& events = host.analytics().events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [&](const EventRecord& e) { return e.name == name; }));
  }

  // Exact frames until the map hides, at most `limit` seconds; the seconds
  // that passed, and the countdown's numbers in the order they showed.
  double runUntilHidden(std::vector<std::string>& numbers, double limit = 15) {
    double elapsed = 0;
    // The number already on show goes in first, since the loop adds a number when it differs from
    // the last one.
    numbers = {number()};
    while (shown() && elapsed < limit) {
      host.step(1, kExactFrame);
      elapsed += kExactFrame;
      // The map is checked again after the step because the frame may have hidden it, and a hidden
      // map's text is not part of what the player saw.
      if (shown() && number() != numbers.back()) {
        numbers.push_back(number());
      }
    }
    return elapsed;
  }

  // The total so far, meant to be taken before and after a step: the difference tells whether that
  // step logged an error.
  std::size_t errorLines() const {
    return static_cast<std::size_t>(
        std::count_if(Log::entries().begin(), Log::entries().end(),
                      [](const Log::Entry& e) { return e.level == Log::Level::Error; }));
  }

  // Refs rather than plain pointers, because a scene change destroys these objects while the
  // fixture lives on; a Ref to a destroyed object then tests false.
  Ref<GameObject> map;
  Ref<Text> countdown;
  Ref<ClueMapManager> manager;
  Ref<AudioSource> effects;

 private:
  // The object is created inactive and switched on last, so SoundManager becomes active with its
  // click clip and both audio sources already in place.
  void makeSoundManager() {
    GameObject* object = GameObject::create("SoundManager", Activation::Inactive);
    effects = object->addComponent<AudioSource>();
    auto* sound = object->addComponent<SoundManager>();
    sound->acClick = std::make_shared<const AudioClip>(AudioClip{"acClick", "acClick.wav", 0.1});
    sound->audioSource = effects;
    sound->audioSouceBG = object->addComponent<AudioSource>();
    object->setActive(true);
  }
};

TEST_F(ClueMapTest, APressClicksReportsThePressAndAsksForTheRewardedAdOfPlacementZero) {
  manager->OnWatchMoreButtonClick();

  EXPECT_THAT(effects->history(), ElementsAre("acClick"));
  EXPECT_EQ(analyticsCount("PRESS_MAP"), 1);
  EXPECT_EQ(analyticsCount("SHOW_INCENTIVADO"), 1);
  // The list holds the placements the network was asked to show, so this means one request, for
  // placement 0.
  EXPECT_THAT(red(0).incentivados, ElementsAre(0));
  EXPECT_TRUE(manager->firstTime);
  EXPECT_FALSE(shown()) << "nothing shows before the reward";
}

TEST_F(ClueMapTest, TheRewardShowsTheMapCountingTenDownToZeroAndHidesItAfterElevenSeconds) {
  manager->OnWatchMoreButtonClick();
  reward();

  ASSERT_TRUE(shown());
  EXPECT_EQ(number(), "10");
  EXPECT_TRUE(countdown->enabled());
  EXPECT_FALSE(manager->firstTime);
  std::vector<std::string> numbers;
  const double elapsed = runUntilHidden(numbers);

  // Eleven numbers at one second each, the 0 included, make the 11 seconds checked below.
  EXPECT_THAT(numbers, ElementsAreArray({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_DOUBLE_EQ(elapsed, 11);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(manager->mapaMostrado);
  EXPECT_FALSE(countdown->enabled());
  EXPECT_EQ(analyticsCount("PRESS_MAP"), 1);
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 1);
}

TEST_F(ClueMapTest, APressWhileTheMapIsUpHidesItAtOnceAndTheCountdownStops) {
  manager->OnWatchMoreButtonClick();
  reward();
  // Three whole seconds have gone by, so 10 has become 7, and the half second keeps the check away
  // from the moment of a change.
  host.run(3.5);
  ASSERT_EQ(number(), "7");

  manager->OnWatchMoreButtonClick();
  EXPECT_FALSE(shown());
  // Longer than the 7.5 seconds the countdown had left, so one that was still running would have
  // reached its end by now.
  host.run(12);

  EXPECT_FALSE(shown()) << "a countdown left running would show the map again at its end";
  EXPECT_EQ(number(), "7");
  EXPECT_TRUE(countdown->enabled()) << "the text keeps its last number and stays enabled";
  EXPECT_THAT(red(0).incentivados, ElementsAre(0)) << "hiding asks for no ad";
  EXPECT_EQ(analyticsCount("PRESS_MAP"), 2);
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 1);
}

TEST_F(ClueMapTest, EveryShowingCostsANewRewardedAd) {
  manager->OnWatchMoreButtonClick();
  reward();
  // Half a second past the 11 the map stays up, so it has hidden by itself and the next press asks
  // for an ad instead of hiding it.
  host.run(11.5);
  ASSERT_FALSE(shown());

  manager->OnWatchMoreButtonClick();
  EXPECT_FALSE(shown());
  EXPECT_THAT(red(0).incentivados, ElementsAre(0, 0));
  reward();
  EXPECT_TRUE(shown());
  EXPECT_EQ(number(), "10");
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 2);
}

TEST_F(ClueMapTest, ARewardTheMapIsNotWaitingForShowsNothing) {
  // No press came before, so firstTime is unset and the reward is ignored.
  reward();
  host.run(1);

  EXPECT_FALSE(shown());
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 0);
}

TEST_F(ClueMapTest, ASecondRewardWhileCountingNeitherRestartsNorStopsTheCountdown) {
  manager->OnWatchMoreButtonClick();
  reward();
  // After 4.5 of the 11 seconds, 6.5 are left. A countdown restarted by the second reward would
  // run for 11 more, so the time measured below tells the two apart. Exact frames keep that sum
  // free of rounding.
  host.run(4.5, kExactFrame);
  ASSERT_EQ(number(), "6");

  reward();
  EXPECT_EQ(number(), "6");
  EXPECT_TRUE(shown());
  std::vector<std::string> numbers;
  const double elapsed = runUntilHidden(numbers);

  EXPECT_DOUBLE_EQ(elapsed, 6.5) << "the first reward's countdown goes on";
  EXPECT_EQ(analyticsCount("SHOW_MAP"), 1);
}

TEST_F(ClueMapTest, WithNoAdToShowTheMapWaitsAndARewardAskedForByAnotherControlShowsIt) {
  // With Admob not ready the mediation moves on to Nuestra, which has no controller in this
  // fixture, so no ad opens and no reward follows.
  red(0).incentivadoListo = false;
  manager->OnWatchMoreButtonClick();
  ASSERT_TRUE(Log::contains("No hay controlador para la red Nuestra"));
  EXPECT_FALSE(shown());
  EXPECT_TRUE(manager->firstTime);

  host.run(30);
  red(0).incentivadoListo = true;
  // Asked of the mediation directly, not through the manager. The reward does not say who asked
  // for it, and firstTime is still set from the press 30 seconds earlier, so the map shows.
  controlador->mostrarIncentivado(0);
  reward();

  EXPECT_TRUE(shown());
  EXPECT_EQ(number(), "10");
}

TEST_F(ClueMapTest, WhileItsObjectIsInactiveTheManagerHearsNoRewardAndThenHearsAgain) {
  // The count includes the manager's own subscription, so one less means that it has unsubscribed
  // and the other listeners are still there.
  const std::size_t listeners = controlador->DarRecompensaIncentivado.size();
  manager->OnWatchMoreButtonClick();
  manager->gameObject().setActive(false);

  EXPECT_EQ(controlador->DarRecompensaIncentivado.size(), listeners - 1);
  // This reward is lost and not kept for later: the map needs another one after the manager is
  // active again. Being inactive does not clear firstTime, so no new press is needed.
  reward();
  EXPECT_FALSE(shown());

  manager->gameObject().setActive(true);
  EXPECT_EQ(controlador->DarRecompensaIncentivado.size(), listeners);
  reward();
  EXPECT_TRUE(shown()) << "the press before is still waiting for its reward";
}

TEST_F(ClueMapTest, LeavingTheSceneWhileCountingLeavesNoSubscriptionBehind) {
  const std::size_t listeners = controlador->DarRecompensaIncentivado.size();
  manager->OnWatchMoreButtonClick();
  reward();
  host.run(3);
  // Taken just before the scene changes, so errors logged earlier do not count against the
  // unloading.
  const std::size_t errors = errorLines();

  host.loadScene("Menu");
  ASSERT_FALSE(manager);
  EXPECT_EQ(controlador->DarRecompensaIncentivado.size(), listeners - 1);
  reward();
  // Eight seconds of the countdown were left, so 12 goes past its end and would bring out an error
  // from a countdown that had outlived its manager.
  host.run(12);

  EXPECT_EQ(errorLines(), errors);
  EXPECT_FALSE(Log::contains("Exception in a handler of DarRecompensaIncentivado"));
}

TEST_F(ClueMapTest, WithoutAMediationControllerAPressIsLoggedAndTheMapWaits) {
  // The manager looks the controller up when it is pressed, so clearing the static pointer after
  // the setup is enough to leave it with no one to ask.
  PubliController::publiController = nullptr;

  manager->OnWatchMoreButtonClick();

  EXPECT_TRUE(Log::contains("ClueMapManager: no PubliController to ask for a rewarded ad"));
  EXPECT_TRUE(manager->firstTime);
  EXPECT_EQ(analyticsCount("PRESS_MAP"), 1);
}

}  // namespace
}  // namespace orb::test
